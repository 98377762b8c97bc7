#include "kinds/RainbowPiece.h"

#include "engine/core/NotBuilt.h"

bool RainbowPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("RainbowPiece.matchConditions");
}

bool RainbowPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("RainbowPiece.performPower");
}
