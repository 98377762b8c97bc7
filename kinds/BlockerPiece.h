#pragma once
// A piece that never matches; a match next to it breaks it (the rest comes with the minor kinds).
#include "kinds/PieceDefinition.h"

class BlockerPiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
