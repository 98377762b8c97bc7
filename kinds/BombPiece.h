#pragma once
// The bomb: made where two runs cross at the root (an L, T or plus), it clears the cells around it. Swapped
// with a line piece it clears three rows and three columns; two bombs blast twice, and twice again 2 s
// later; a bomb dragged onto a colour bomb hands the pair to the colour bomb.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"

class BombPiece : public PieceDefinition {
 public:
  // The kind component of the current board, set when it starts.
  static inline engine::Ref<BombPiece> mee;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  using PieceDefinition::powerMatched;
  bool powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                    GamePiece* otherGp) override;
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  void start() override;

  // The blast: every cell at distance 1 to radius from the cell, colour bombs spared.
  void doBombPower(std::array<int, 2> arrayRef, int radius);
  // Bomb with line piece: three columns and three rows through posB.
  void PerformWithHorizVert(std::array<int, 2> posA, std::array<int, 2> posB);
  // The booster forms: three columns or three rows through posB at once, the pieces at posA and posB kept.
  void VerticleBomb(std::array<int, 2> posA, std::array<int, 2> posB);
  void HorizontalBomb(std::array<int, 2> posA, std::array<int, 2> posB);
  // The bomb with colour bomb power for the pieces now at posA and posB, without a swap.
  void PellBombFive(std::array<int, 2> posA, std::array<int, 2> posB);
  engine::Routine doPowerMergeXV(std::array<int, 2> posA, std::array<int, 2> posB, int radius, bool isBooster);
  engine::Routine doPowerMergeXH(std::array<int, 2> posA, std::array<int, 2> posB, int radius, bool isBooster);
  engine::Routine doPowerMergeXX(std::array<int, 2> posA, std::array<int, 2> posB, int radius, GamePiece* thisGp,
                                 GamePiece* otherGp);

  static void resetStatics();

 private:
  // The swapped pair of a combination merges and goes 0.1 s after the switch time.
  engine::Routine mergeAndTake(std::array<int, 2> posA, std::array<int, 2> posB);
};
