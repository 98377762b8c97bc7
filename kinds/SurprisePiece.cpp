#include "kinds/SurprisePiece.h"

#include "engine/core/NotBuilt.h"

bool SurprisePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("SurprisePiece.matchConditions");
}

bool SurprisePiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("SurprisePiece.performPower");
}
