#include "kinds/TreasurePiece.h"

bool TreasurePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool TreasurePiece::performPower(std::array<int, 2>) { return false; }
