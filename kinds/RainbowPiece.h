#pragma once
// A piece that changes colour after every settle: its presence switches the board's colour-change rule on.
#include "kinds/PieceDefinition.h"

class RainbowPiece : public PieceDefinition {
 public:
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  void onPieceCreated(GamePiece& gp) override;
};
