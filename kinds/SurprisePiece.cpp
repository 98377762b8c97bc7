#include "kinds/SurprisePiece.h"

bool SurprisePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool SurprisePiece::performPower(std::array<int, 2>) { return false; }
