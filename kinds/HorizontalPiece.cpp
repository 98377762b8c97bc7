#include "kinds/HorizontalPiece.h"

bool HorizontalPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool HorizontalPiece::performPower(std::array<int, 2>) { return false; }

void HorizontalPiece::start() { mee = this; }

void HorizontalPiece::resetStatics() { mee = nullptr; }
