#include "kinds/SpecialCharPiece.h"

#include "engine/core/NotBuilt.h"

bool SpecialCharPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("SpecialCharPiece.matchConditions");
}

bool SpecialCharPiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("SpecialCharPiece.performPower");
}

void SpecialCharPiece::resetStatics() { Charcheckgotofail = true; }
