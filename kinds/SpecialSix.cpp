#include "kinds/SpecialSix.h"

#include "engine/core/NotBuilt.h"

bool SpecialSix::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("SpecialSix.matchConditions");
}

bool SpecialSix::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("SpecialSix.performPower");
}

void SpecialSix::start() { mee = this; }

void SpecialSix::resetStatics() { mee = nullptr; }
