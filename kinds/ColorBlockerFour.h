#pragma once
// The colour blocker of colour slot 3.
#include "kinds/ColorBlocker.h"

class ColorBlockerFour : public ColorBlocker {
 public:
  ColorBlockerFour() : ColorBlocker(3, "Four") {}
};
