#pragma once
// The timer bomb: a coloured piece that shows a number. The number falls by one at the settle after each
// player move and the level fails once it reaches zero; matching or blasting the bomb away removes the
// threat. The number lives on the piece visual's touch tracker.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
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
  // The highest number a bomb shows.
  static constexpr int kMaxShown = 10;

  // A bomb never forms from a match and has no power of its own.
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  void onPieceCreated(GamePiece& gp) override;
  void onPieceDestroyed(GamePiece& gp) override;
  void onBoardStabilize(Board& board) override;
  void onPlayerClick(Board& board) override;

  // Clamps the bomb's number and shows it in the text inside its visual.
  void SetDefaultTimer(GamePiece& gp);
  void checkTocallFail(Board& b);
  engine::Routine showTimerBombEffect(std::weak_ptr<Board> b, float waitTime);

  // The number a piece's visual carries, or -100 when it has none.
  static int counterOf(const GamePiece& gp);

  static void resetStatics();
};
