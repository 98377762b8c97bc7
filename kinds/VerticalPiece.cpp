#include "kinds/VerticalPiece.h"

bool VerticalPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool VerticalPiece::performPower(std::array<int, 2>) { return false; }

void VerticalPiece::start() { mee = this; }

void VerticalPiece::resetStatics() { mee = nullptr; }
