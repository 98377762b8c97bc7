#pragma once
// The older level-selection board. For now whether a tutorial help step is on screen.
#include "engine/core/Component.h"

class TargetBoard : public engine::Component {
 public:
  static inline bool IsHelpShowing = false;
};
