#pragma once
// The colour blocker of colour slot 5.
#include "kinds/ColorBlocker.h"

class ColorBlockerSix : public ColorBlocker {
 public:
  ColorBlockerSix() : ColorBlocker(5, "Six") {}
};
