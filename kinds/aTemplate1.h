#pragma once
// The template piece kind: every hook empty; it takes the look of the skin asked for and matches by the
// default pattern check.
#include "kinds/PieceDefinition.h"

class aTemplate1 : public PieceDefinition {
 public:
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
};
