#pragma once
// A piece that changes colour after every settle (comes with the minor kinds).
#include "kinds/PieceDefinition.h"

class RainbowPiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
