#include "kinds/RainbowPiece.h"

bool RainbowPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool RainbowPiece::performPower(std::array<int, 2>) { return false; }
