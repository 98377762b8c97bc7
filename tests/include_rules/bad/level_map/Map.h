#pragma once
// A screen.
