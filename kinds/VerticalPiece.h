#pragma once
// The column line piece (pre-level booster 2). Its power, combinations and falling in come with the
// special pieces.
#include "engine/core/Object.h"
#include "kinds/PieceDefinition.h"

class VerticalPiece : public PieceDefinition {
 public:
  // The kind component of the current board, set when it starts.
  static inline engine::Ref<VerticalPiece> mee;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  void start() override;

  static void resetStatics();
};
