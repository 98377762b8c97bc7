#include "kinds/SpecialSix.h"

bool SpecialSix::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool SpecialSix::performPower(std::array<int, 2>) { return false; }

void SpecialSix::start() { mee = this; }

void SpecialSix::resetStatics() { mee = nullptr; }
