#pragma once
// The plain piece of random colour. Its match rule (runs of three and more) comes with the match
// check; until then it accepts no match.
#include "kinds/PieceDefinition.h"

class NormalPiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
};
