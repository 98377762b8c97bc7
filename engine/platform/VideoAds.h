#pragma once
// The video ad service's start-up: whether it supports this platform, and its initialisation with the
// ad network's game id and the test-mode switch. No ad network here: the stand-in records the
// initialisation; whether it reports the platform as supported is its setting. Rewarded videos: the
// stand-in has one ready only when its setting says so, and a show answers at once with the set result.
#include <functional>
#include <string>

namespace engine::platform {

struct VideoAds {
  enum class ShowResult { Finished, Skipped, Failed };
  struct Settings {
    bool platformSupported = true;
    bool videoReady = false;
    ShowResult result = ShowResult::Finished;
  };
  static Settings& settings();
  static bool isSupported();
  static void initialize(const std::string& gameId, bool testMode);
  static bool initialised();
  static const std::string& gameId();
  static bool testMode();
  // Whether a rewarded video is ready to show.
  static bool isReady();
  // Shows one; the callback hears how it ended (Failed when none was ready).
  static void show(const std::function<void(ShowResult)>& onResult);
  static int shows();
  static void reset();
};

}  // namespace engine::platform
