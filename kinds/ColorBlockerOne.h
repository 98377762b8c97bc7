#pragma once
// The colour blocker of colour slot 0.
#include "kinds/ColorBlocker.h"

class ColorBlockerOne : public ColorBlocker {
 public:
  ColorBlockerOne() : ColorBlocker(0, "One") {}
};
