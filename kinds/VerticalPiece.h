#pragma once
// The column line piece: made from a horizontal run of four (or a diagonal one on hexagon boards), it
// clears its column. Two line pieces swapped together clear a row and a column.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"

class VerticalPiece : public PieceDefinition {
 public:
  // The kind component of the current board, set when it starts.
  static inline engine::Ref<VerticalPiece> mee;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  using PieceDefinition::powerMatched;
  bool powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                    GamePiece* otherGp) override;
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  void start() override;

  // The column power at a cell; the cell itself is not swept.
  void doVerticalPower(std::array<int, 2> arrayRef);

  static void resetStatics();
};
