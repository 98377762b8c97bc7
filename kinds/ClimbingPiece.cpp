#include "kinds/ClimbingPiece.h"

bool ClimbingPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool ClimbingPiece::performPower(std::array<int, 2>) { return false; }
