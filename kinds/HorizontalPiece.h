#pragma once
// The row line piece: made from a vertical run of four, it clears its row (on hexagon boards the two
// diagonals through its cell). Two line pieces swapped together clear a row and a column.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"

class HorizontalPiece : public PieceDefinition {
 public:
  // The kind component of the current board, set when it starts.
  static inline engine::Ref<HorizontalPiece> mee;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  using PieceDefinition::powerMatched;
  bool powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                    GamePiece* otherGp) override;
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  void start() override;

  // The row power at a cell; the cell itself is not swept.
  void doHorizontalPower(std::array<int, 2> arrayRef);
  // Two line pieces: the pair merges, goes, and a row and a column fire through otherBd.
  engine::Routine doPowerMergeHV(std::array<int, 2> posA, std::array<int, 2> posB, std::array<int, 2> thisBd,
                                 std::array<int, 2> otherBd);

  static void resetStatics();
};
