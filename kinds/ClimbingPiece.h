#pragma once
// A climbing character of a climbing goal: one enters in the bottom row, it climbs one row after each
// player move (the relay's climbing rule), counts as collected when destroyed and fails the level when it
// reaches the top row.
#include "kinds/PieceDefinition.h"

class ClimbingPiece : public PieceDefinition {
 public:
  // Tries of a bottom-row column before GenerateOneMore gives up.
  static constexpr int kPlacementTries = 100;

  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
  // Climbing pieces never fall in with the refill.
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  int skinToUseDuringSpawn(int, int) override { return 0; }
  void onPieceCreated(GamePiece& gp) override;
  void onPieceDestroyed(GamePiece& gp) override;

  // Turns a plain bottom-row piece (not under a lock) into a climbing piece, when one is still wanted.
  void GenerateOneMore();
  // A climbing piece on the top row escapes and the level fails (once, whatever else fails with it).
  static void escape(Board& cell);
};
