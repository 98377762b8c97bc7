#include "kinds/GiftPiece.h"

bool GiftPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool GiftPiece::performPower(std::array<int, 2>) { return false; }
