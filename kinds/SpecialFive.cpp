#include "kinds/SpecialFive.h"

#include "engine/core/NotBuilt.h"

bool SpecialFive::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("SpecialFive.matchConditions");
}

bool SpecialFive::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("SpecialFive.performPower");
}

void SpecialFive::resetStatics() { BoardShouldNotStable = false; }
