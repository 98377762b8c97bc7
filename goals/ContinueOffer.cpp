// The offer to continue when the moves or the time ran out.
#include "goals/WinningConditions.h"
#include "level_map/onMouseDownFun.h"

engine::Routine WinningConditions::PopUpCheck() {
  co_await engine::wait(0.2f);
  // Several ticks may have started this; only the first opens the offer.
  if (isGameOver) co_return;
  isGameOver = true;
  isoutofMovesAndTime = true;
  if (onMouseDownFun::EndCLick) co_return;
  if (openOutOfMovesOffer && openOutOfMovesOffer()) co_return;
  // No offer to continue: the level is lost.
  startRoutine(gameOver(true, 0));
}


void WinningConditions::Continue(bool) {}
void WinningConditions::GAMECONTINUE() {}
void WinningConditions::TIME_GAMECONTINUE() {}
void WinningConditions::GAMEOVER(int) {}
