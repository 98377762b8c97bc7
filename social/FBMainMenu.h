#pragma once
// The social layer. For now only whether the device is online, which the level download checks.
#include "engine/core/Component.h"

class FBMainMenu : public engine::Component {
 public:
  static inline bool IsInternetON = true;
};
