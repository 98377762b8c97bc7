#pragma once
// The four per-cell code lists of a board (panel, strength, piece, colour), one entry per cell in reading
// order from the top row. Shared: the level-start popup and the board manager hold the same lists.
#include <array>
#include <memory>
#include <vector>

using BoardCodes = std::array<std::vector<int>, 4>;
using SharedBoardCodes = std::shared_ptr<BoardCodes>;
