#include "kinds/SpecialCharPiece.h"

bool SpecialCharPiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) { return false; }

bool SpecialCharPiece::performPower(std::array<int, 2>) { return false; }

void SpecialCharPiece::resetStatics() { Charcheckgotofail = true; }
