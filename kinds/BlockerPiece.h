#pragma once
// A piece that never matches; a match next to it breaks it. It falls in when the level's power budget for
// it (power number 11) allows.
#include "kinds/PieceDefinition.h"

class BlockerPiece : public PieceDefinition {
 public:
  static constexpr int kPowerNumber = 11;

  BlockerPiece() { blocksMatches_ = true; }

  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  void onPieceDestroyed(GamePiece& gp) override;
  void onBoardStabilize(Board&) override {}
};
