#pragma once
// One run from the start-up scene ("GameConfig") on a fresh engine, its own data folder (or a given one, kept)
// and the seed, with the frames, the scenes entered and the taps a finger makes. The road bots (from the
// start, the explorer) play through it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Headless.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace app {

class StartRun {
 public:
  // `olderScreens`: the run's scene data is the older generation's (its menu, map and pages). `botHelpers`:
  // each frame presses the help's buttons and touches the hint's teddy, as the road bots need; a bot that
  // finds its own way leaves them to itself.
  StartRun(uint64_t seed, const std::function<void(engine::Engine&)>& prepare, const std::string& data,
           bool olderScreens = false, bool botHelpers = true)
      : data_(data.empty() ? GameSession::makeDataFolder() : std::filesystem::path(data)),
        keep_(!data.empty()),
        botHelpers_(botHelpers) {
    engine::Application::reset();
    engine::Application::setPersistentDataPath(data_);
    engine::Random::setSeed(seed);
    engine::PlayerPrefs::open(data_);
    setUpEditionServices();
    GameSession::resetStatics();
    scenes::MapGeneration::older = olderScreens;
    engine_ = std::make_unique<engine::Engine>();
    scenes::registerAll(*engine_);
    if (prepare) prepare(*engine_);
    engine_->sceneLoaded.add("from start", [this](const std::string& name) {
      scenes_.push_back(name);
      ++visits_;
    });
    engine_->loadScene("GameConfig");
  }
  ~StartRun() {
    engine_.reset();
    GameSession::resetStatics();
    engine::PlayerPrefs::close();
    engine::Application::reset();
    std::error_code ec;
    if (!keep_) std::filesystem::remove_all(data_, ec);
  }
  StartRun(const StartRun&) = delete;
  StartRun& operator=(const StartRun&) = delete;

  void frame() {
    if (botHelpers_) {
      GameSession::touchTeddyUnderHint(pendingRelease_);
      GameSession::pressHelp(pendingRelease_, helpPress_);
    }
    engine_->step(GameSession::kStep);
    ++frames_;
  }
  double seconds() const { return static_cast<double>(frames_) * GameSession::kStep; }
  long frames() const { return frames_; }
  const std::string& scene() const { return engine_->activeSceneName(); }
  int visits() const { return visits_; }
  const std::vector<std::string>& scenes() const { return scenes_; }

  // Runs frames while the condition holds, for at most `bound` simulated seconds; false at the bound.
  bool runWhile(const std::function<bool()>& condition, double bound) {
    const double from = seconds();
    while (condition()) {
      if (seconds() - from >= bound) return false;
      frame();
    }
    return true;
  }
  void pressBack() {
    engine::Input::pushKey(engine::KeyCode::Escape);
    frame();
  }
  void wait(double s) {
    const double from = seconds();
    while (seconds() - from < s) frame();
  }

  // A tap as a finger makes it: pressed on one frame, let go on the next.
  void tapScreen(engine::Vector2 at) {
    engine::Input::pushPointerDown(at);
    frame();
    engine::Input::pushPointerUp(at);
    frame();
  }
  bool tapUI(const engine::GameObject* element) {
    auto* rect = element ? element->getComponent<engine::UIRect>() : nullptr;
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return false;
    engine::Vector2 lo, hi;
    rect->canvasRect(lo, hi);
    tapScreen(canvas->canvasToScreen((lo + hi) * 0.5f));
    return true;
  }
  bool tapWorld(const engine::GameObject* object) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !object) return false;
    tapScreen(cam->worldToScreenPoint(object->transform()->position()).xy());
    return true;
  }

 private:
  std::filesystem::path data_;
  bool keep_ = false;
  bool botHelpers_ = true;
  std::unique_ptr<engine::Engine> engine_;
  long frames_ = 0;
  int visits_ = 0;
  std::optional<engine::Vector2> pendingRelease_;
  GameSession::HelpPress helpPress_;
  std::vector<std::string> scenes_;
};

}  // namespace app
