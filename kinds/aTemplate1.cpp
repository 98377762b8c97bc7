#include "kinds/aTemplate1.h"

bool aTemplate1::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool aTemplate1::performPower(std::array<int, 2>) { return false; }
