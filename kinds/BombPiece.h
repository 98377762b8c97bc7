#pragma once
// The bomb. Its blast, combinations and falling in come with the special pieces.
#include "engine/core/Object.h"
#include "kinds/PieceDefinition.h"

class BombPiece : public PieceDefinition {
 public:
  // The kind component of the current board, set when it starts.
  static inline engine::Ref<BombPiece> mee;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  void start() override;

  static void resetStatics();
};
