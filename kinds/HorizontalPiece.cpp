#include "kinds/HorizontalPiece.h"

#include "engine/core/NotBuilt.h"

bool HorizontalPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("HorizontalPiece.matchConditions");
}

bool HorizontalPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("HorizontalPiece.performPower");
}

void HorizontalPiece::start() { mee = this; }

void HorizontalPiece::resetStatics() { mee = nullptr; }
