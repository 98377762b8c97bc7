/*
 * Imitates a video ad service from settings held in one shared state: readiness and the outcome of
 * a show are read from there, and initialising merely records its arguments.
 */
#include "engine/platform/VideoAds.h"

namespace engine::platform {

namespace {
struct State {
  VideoAds::Settings settings;
  bool initialised = false;
  std::string gameId;
  bool testMode = false;
  int shows = 0;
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
bool VideoAds::isReady() { return state().settings.videoReady; }
// The callback runs inside this call, not on a later frame. The count goes up before it, so a
// callback reading shows() sees this one included; a video that is not ready reports Failed and is
// not counted.
void VideoAds::show(const std::function<void(ShowResult)>& onResult) {
  const bool ready = isReady();
  if (ready) ++state().shows;
  if (onResult) onResult(ready ? state().settings.result : ShowResult::Failed);
}
int VideoAds::shows() { return state().shows; }
void VideoAds::reset() { state() = State{}; }

}  // namespace engine::platform
