#include "engine/platform/VideoAds.h"

namespace engine::platform {

namespace {
struct State {
  VideoAds::Settings settings;
  bool initialised = false;
  std::string gameId;
  bool testMode = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

VideoAds::Settings& VideoAds::settings() { return state().settings; }
bool VideoAds::isSupported() { return state().settings.platformSupported; }
void VideoAds::initialize(const std::string& gameId, bool testMode) {
  state().initialised = true;
  state().gameId = gameId;
  state().testMode = testMode;
}
bool VideoAds::initialised() { return state().initialised; }
const std::string& VideoAds::gameId() { return state().gameId; }
bool VideoAds::testMode() { return state().testMode; }
void VideoAds::reset() { state() = State{}; }

}  // namespace engine::platform
