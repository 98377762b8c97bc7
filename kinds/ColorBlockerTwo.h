#pragma once
// The colour blocker of colour slot 1.
#include "kinds/ColorBlocker.h"

class ColorBlockerTwo : public ColorBlocker {
 public:
  ColorBlockerTwo() : ColorBlocker(1, "Two") {}
};
