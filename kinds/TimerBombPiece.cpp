#include "kinds/TimerBombPiece.h"

#include "engine/core/NotBuilt.h"

bool TimerBombPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("TimerBombPiece.matchConditions");
}

bool TimerBombPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("TimerBombPiece.performPower");
}

void TimerBombPiece::resetStatics() { TimerStop = false; }
