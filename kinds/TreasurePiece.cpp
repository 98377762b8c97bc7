#include "kinds/TreasurePiece.h"

#include "engine/core/NotBuilt.h"

bool TreasurePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("TreasurePiece.matchConditions");
}

bool TreasurePiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("TreasurePiece.performPower");
}
