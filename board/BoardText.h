#pragma once
// A board as text, for the headless run and for tests: one line per row, the top row first.
#include <string>

class GameManager;

class BoardText {
 public:
  // Per cell: the colour slot of a plain piece, the kinds-table letter of another kind ('A' is kind 1),
  // '.' for a cell without a piece.
  static std::string pieces(const GameManager& gm);
  // Per cell: the panel kind's position in the kinds table, in the level document's code letters.
  static std::string panels(const GameManager& gm);
  // Size, grid type, colours and gravity, then both grids.
  static std::string summary(const GameManager& gm);
};
