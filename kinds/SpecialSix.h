#pragma once
// The six piece: its match rule turns a straight run of six into a colour bomb; its power, when a six
// piece is destroyed or swapped with any destructible piece, clears the whole board from one cell and lets
// it refill in a diamond from there. Six pieces come only from the level's piece codes.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"

class SpecialSix : public PieceDefinition {
 public:
  // The kind component of the current board, set when it starts.
  static inline engine::Ref<SpecialSix> mee;
  // Points for every cell the wave sweeps.
  static constexpr int kWavePoints = 50;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  using PieceDefinition::powerMatched;
  bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* thisPd,
                    PieceDefinition* otherPd) override;
  void start() override;

  // The whole-board wave centred on pos.
  void doPower6Match(std::array<int, 2> pos);
  engine::Routine doPower6Merge(int posX1, int posY1, int posX2, int posY2);

  static void resetStatics();
};
