/*
 * Both hooks pass their own name to notBuiltYet and return whatever it answers.
 */
#include "kinds/aTemplate1.h"

#include "engine/core/NotBuilt.h"

bool aTemplate1::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
  return engine::notBuiltYet("aTemplate1.matchConditions");
}

bool aTemplate1::performPower(std::array<int, 2>) {
  return engine::notBuiltYet("aTemplate1.performPower");
}
