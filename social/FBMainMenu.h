#pragma once
// The social layer. For now only whether the device is online, which the level download checks, and
// whether one of its popups is open, which the exit page clears.
#include "engine/core/Component.h"

class FBMainMenu : public engine::Component {
 public:
  static inline bool IsInternetON = true;
  static inline bool IsFBPopupOpened = false;
};
