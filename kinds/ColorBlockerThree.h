#pragma once
// The colour blocker of colour slot 2.
#include "kinds/ColorBlocker.h"

class ColorBlockerThree : public ColorBlocker {
 public:
  ColorBlockerThree() : ColorBlocker(2, "Three") {}
};
