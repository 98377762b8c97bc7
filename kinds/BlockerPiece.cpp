#include "kinds/BlockerPiece.h"

#include "engine/core/NotBuilt.h"

bool BlockerPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("BlockerPiece.matchConditions");
}

bool BlockerPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("BlockerPiece.performPower");
}
