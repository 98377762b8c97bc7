#pragma once
// The social layer. For now only whether the device is online, which the level download checks, and
// whether one of its popups is open, which the exit page clears.
#include <string>

#include "engine/core/Component.h"

class FBMainMenu : public engine::Component {
 public:
  static inline bool IsInternetON = true;
  static inline bool IsFBPopupOpened = false;
  // The social login's state, kept by the social login: whether the player is logged in, and the access
  // token the backend link and the backend's social login use (never logged or stored).
  static inline bool IsLoggedIn = false;
  static inline std::string AccessToken;
};
