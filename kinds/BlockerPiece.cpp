#include "kinds/BlockerPiece.h"

bool BlockerPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool BlockerPiece::performPower(std::array<int, 2>) { return false; }
