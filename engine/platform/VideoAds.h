#pragma once
// The video ad service's start-up: whether it supports this platform, and its initialisation with the
// ad network's game id and the test-mode switch. No ad network here: the stand-in records the
// initialisation; whether it reports the platform as supported is its setting.
#include <string>

namespace engine::platform {

struct VideoAds {
  struct Settings {
    bool platformSupported = true;
  };
  static Settings& settings();
  static bool isSupported();
  static void initialize(const std::string& gameId, bool testMode);
  static bool initialised();
  static const std::string& gameId();
  static bool testMode();
  static void reset();
};

}  // namespace engine::platform
