#pragma once
// The character piece: it climbs after each matching swap and fails the level on the top row (comes
// with the goal pieces).
#include <array>

#include "kinds/PieceDefinition.h"

class Pell_charpiece : public PieceDefinition {
 public:
  // The position the character climbs to.
  std::array<int, 2> cc{};

  static inline bool switchChar = false;
  static inline bool ReadyForDie = false;
  static inline bool Charcheckgotofail = true;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;

  static void resetStatics();
};
