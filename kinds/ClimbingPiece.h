#pragma once
// A climbing character of a climbing goal: enters in the bottom row and climbs (comes with the goal
// pieces).
#include "kinds/PieceDefinition.h"

class ClimbingPiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
