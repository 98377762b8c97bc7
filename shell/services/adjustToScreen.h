#pragma once
// Places its object once, in its first frame: world x through the aspect multiplier, and the scale x (or
// x and y) with it when asked.
#include "engine/core/Component.h"

class adjustToScreen : public engine::Component {
 public:
  bool ShouldScale = false;
  bool scalexy = false;
  void start() override;
};
