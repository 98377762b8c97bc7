#pragma once
// The four per-cell code lists of a board (panel, strength, piece, colour), one entry per cell in reading
// order from the top row. Shared: the level-start popup and the board manager hold the same lists.
#include <array>
#include <memory>
#include <vector>

using BoardCodes = std::array<std::vector<int>, 4>;
using SharedBoardCodes = std::shared_ptr<BoardCodes>;

// The first board's code lists of the level about to start (TargetPopup::PregameValues refers to it):
// the level-start popup or the game scene fills it, the board reads it when it is made.
struct PregameBoard {
  static inline SharedBoardCodes values;
};
