#pragma once
// The treasure of a treasure level: falls in at allowed columns and leaves at the exits (comes with the
// goal pieces).
#include "kinds/PieceDefinition.h"

class TreasurePiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
