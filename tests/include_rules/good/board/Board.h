#pragma once
// A game header the engine must not see.
