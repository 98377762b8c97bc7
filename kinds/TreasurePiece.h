#pragma once
// The treasure of a treasure level: it falls in at the columns the goal checker allows and leaves through the
// exits of the bottom row, where the goal checker's treasure loop collects it.
#include "kinds/PieceDefinition.h"

class TreasurePiece : public PieceDefinition {
 public:
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  // Each new treasure takes the next look in turn.
  int skinToUseDuringSpawn(int x, int y) override;
  void onPieceCreated(GamePiece& gp) override;
  void onPieceDestroyed(GamePiece& gp) override;
};
