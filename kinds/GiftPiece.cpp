#include "kinds/GiftPiece.h"

#include "engine/core/NotBuilt.h"

bool GiftPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("GiftPiece.matchConditions");
}

bool GiftPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("GiftPiece.performPower");
}
