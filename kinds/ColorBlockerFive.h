#pragma once
// The colour blocker of colour slot 4.
#include "kinds/ColorBlocker.h"

class ColorBlockerFive : public ColorBlocker {
 public:
  ColorBlockerFive() : ColorBlocker(4, "Five") {}
};
