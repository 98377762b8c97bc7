#pragma once
// A present that pays coins when broken (comes with the minor kinds). A match next to it breaks it.
#include "kinds/PieceDefinition.h"

class GiftPiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
