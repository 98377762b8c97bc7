#pragma once
// The plain piece of random colour: any run of three or more through it is a match. The root of the run is
// splashed and destroyed, except on merge levels, where a merge piece at the root is upgraded or collected.
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"

class NormalPiece : public PieceDefinition {
 public:
  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* thisPd,
                    PieceDefinition* otherPd) override;
  using PieceDefinition::powerMatched;
  // Counts one collected merge piece half a second after its match.
  engine::Routine PellMerge();
  // The second merge stage: the root is collected and its copy flies to the merge counter. A plain run
  // splashes the root's neighbours first; a special kind's run does not, and its copy starts at the root
  // piece's world position.
  void collectMergePiece(Board& root, bool bySpecial = false);
};
