#include "kinds/Pell_charpiece.h"

#include "engine/core/NotBuilt.h"

bool Pell_charpiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("Pell_charpiece.matchConditions");
}

bool Pell_charpiece::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("Pell_charpiece.performPower");
}

void Pell_charpiece::resetStatics() {
  switchChar = false;
  ReadyForDie = false;
  Charcheckgotofail = true;
}
