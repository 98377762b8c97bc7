#pragma once
// The timer bomb: its number falls after each move and the level fails at zero (comes with the goal
// pieces).
#include <memory>

#include "engine/core/Object.h"
#include "kinds/PieceDefinition.h"

namespace engine {
class TextMesh;
}

class TimerBombPiece : public PieceDefinition {
 public:
  bool isCreated = false;
  // The bomb created last and the text of the bomb displayed last.
  std::weak_ptr<GamePiece> currentPiece;
  engine::Ref<engine::TextMesh> CounterText;

  // The timer-bomb failure of this board has begun; cleared when a board manager is made.
  static inline bool TimerStop = false;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;

  static void resetStatics();
};
