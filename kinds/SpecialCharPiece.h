#pragma once
// A character piece that fails the level one second after a settle on the top row (comes with the goal
// pieces).
#include "kinds/PieceDefinition.h"

class SpecialCharPiece : public PieceDefinition {
 public:
  static inline bool Charcheckgotofail = true;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;

  static void resetStatics();
};
