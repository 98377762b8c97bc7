#include "kinds/TimerBombPiece.h"

bool TimerBombPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool TimerBombPiece::performPower(std::array<int, 2>) { return false; }

void TimerBombPiece::resetStatics() { TimerStop = false; }
