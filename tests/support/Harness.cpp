/*
 * Sets up one engine over a throwaway data folder, steps it by hand and tears it down again. The
 * constructor clears shared state first, then sets the data path, random seed and preferences, and
 * makes the engine last. The destructor drops the engine before closing the preferences and
 * deleting the folder they were opened on.
 */
#include "support/Harness.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/InterstitialAds.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PushClient.h"
#include "engine/platform/VideoAds.h"
#include "engine/platform/WebGet.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"

namespace harness {

std::filesystem::path makeTempFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp creates the folder and writes its unique name over the X's in this same buffer, so the
  // returned string is the real path.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

// The platform stand-ins keep what they were asked across calls: each test starts and ends with none of it.
void resetStandIns() {
  engine::platform::WebAnalytics::reset();
  engine::platform::InterstitialAds::reset();
  engine::platform::JavaBridgeStandIn::reset();
  engine::platform::PushClient::reset();
  engine::platform::WebGet::reset();
  engine::platform::VideoAds::reset();
  engine::platform::LocalNotifications::reset();
  engine::Pictures::reset();
  engine::platform::GameServices::reset();
  engine::platform::WallClock::fix(std::nullopt);
}

Harness::Harness(uint64_t seed, float step) : step_(step) {
  dataFolder_ = makeTempFolder();
  engine::Application::reset();
  resetStandIns();
  engine::Application::setPersistentDataPath(dataFolder_);
  engine::Random::setSeed(seed);
  engine::PlayerPrefs::open(dataFolder_);
  engine_ = std::make_unique<engine::Engine>();
}

Harness::~Harness() {
  engine_.reset();
  engine::PlayerPrefs::close();
  resetStandIns();
  engine::Application::reset();
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

void Harness::advance(double seconds) {
  // The remainder carries over between calls: with a 0.02 step, three calls of 0.024 run one, one
  // and two frames. A frame forced by a tiny request leaves it negative, so later calls run fewer.
  pending_ += seconds;
  int n = 0;
  // Round to whole frames, so advance(0.2) with a 0.02 step is exactly ten frames.
  while (pending_ > step_ * 0.5 || n == 0) {
    engine_->step(step_);
    pending_ -= step_;
    ++n;
  }
}

void Harness::frames(int n) {
  // Leaves pending_ alone, so these frames don't count against a later advance().
  for (int i = 0; i < n; ++i) engine_->step(step_);
}

engine::GameObject* Harness::find(const std::string& nameOrPath) { return engine::GameObject::find(nameOrPath); }

}  // namespace harness
