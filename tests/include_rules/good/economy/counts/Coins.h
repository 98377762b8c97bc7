#pragma once
// A count of the economy.
