#include "kinds/Pell_charpiece.h"

bool Pell_charpiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool Pell_charpiece::performPower(std::array<int, 2>) { return false; }

void Pell_charpiece::resetStatics() {
  switchChar = false;
  ReadyForDie = false;
  Charcheckgotofail = true;
}
