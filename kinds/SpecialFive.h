#pragma once
// The colour bomb (pre-level booster 1). Its forming, power and combinations come with the special
// pieces.
#include "kinds/PieceDefinition.h"

class SpecialFive : public PieceDefinition {
 public:
  // Raised while a colour-bomb sequence holds the board: no settle, no end of level meanwhile.
  static inline bool BoardShouldNotStable = false;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;

  static void resetStatics();
};
