#include "kinds/BombPiece.h"

#include "engine/core/NotBuilt.h"

bool BombPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("BombPiece.matchConditions");
}

bool BombPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("BombPiece.performPower");
}

void BombPiece::start() { mee = this; }

void BombPiece::resetStatics() { mee = nullptr; }
