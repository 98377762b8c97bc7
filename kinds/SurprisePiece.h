#pragma once
// A piece that leaves a random obstacle behind when destroyed (comes with the minor kinds).
#include "kinds/PieceDefinition.h"

class SurprisePiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
