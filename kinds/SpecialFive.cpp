#include "kinds/SpecialFive.h"

bool SpecialFive::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool SpecialFive::performPower(std::array<int, 2>) { return false; }

void SpecialFive::resetStatics() { BoardShouldNotStable = false; }
