#include "kinds/VerticalPiece.h"

#include "engine/core/NotBuilt.h"

bool VerticalPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("VerticalPiece.matchConditions");
}

bool VerticalPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("VerticalPiece.performPower");
}

void VerticalPiece::start() { mee = this; }

void VerticalPiece::resetStatics() { mee = nullptr; }
