#include "kinds/ClimbingPiece.h"

#include "engine/core/NotBuilt.h"

bool ClimbingPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("ClimbingPiece.matchConditions");
}

bool ClimbingPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("ClimbingPiece.performPower");
}
