#include "kinds/NormalPiece.h"

bool NormalPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool NormalPiece::performPower(std::array<int, 2>) { return false; }
