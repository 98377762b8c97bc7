#pragma once
// Put on a screen that covers the friends' score strip: when it is made, the strip hides.
#include "engine/core/Component.h"

class HideFBScroller : public engine::Component {
 public:
  void awake() override;
};
