#include "kinds/BombPiece.h"

bool BombPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool BombPiece::performPower(std::array<int, 2>) { return false; }

void BombPiece::start() { mee = this; }

void BombPiece::resetStatics() { mee = nullptr; }
