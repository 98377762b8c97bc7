/*
 * Runs the whole game inside a test: builds it on a fresh engine with its data in a temporary
 * folder, then moves it only by stepping fixed frames. Waiting goes through runUntil, which checks
 * a condition and steps a frame in turn; the roads chain such waits with taps and back keys sent
 * through the input queue. The scene listener set up at construction feeds road_ and loads_, and
 * the roads compare loads_ to learn that a press really changed the scene. Much of the state is
 * static (preferences, session, application), so it is reset at both ends and one game should live
 * at a time.
 */
#include "support/AssembledGame.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/GameSession.h"
#include "app/Headless.h"
#include "board/BrixRelay.h"
#include "board/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "goals/WinningConditions.h"
#include "level_map/LController.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/TargetPage.h"
#include "level_map/LoadLevel.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "shell/services/BackButton.h"
#include "support/Harness.h"

namespace harness {

using engine::GameObject;

// The order matters: statics are reset and the data path set before preferences open there, and
// all of that stands before the engine exists. `prepare` comes after the scenes are registered, so
// it can still change things before "GameConfig" loads.
AssembledGame::AssembledGame(uint64_t seed, const std::function<void(engine::Engine&)>& prepare, bool olderScreens)
    : data_(makeTempFolder("match3-assembled")) {
  engine::log::setStderrLevel(engine::log::Level::Error);
  engine::Application::reset();
  resetStandIns();
  engine::Application::setPersistentDataPath(data_);
  engine::Random::setSeed(seed);
  engine::PlayerPrefs::open(data_);
  app::setUpEditionServices();
  app::GameSession::resetStatics();
  // Static, so it is written for each game, also when false; otherwise the choice of the game
  // before would carry over. toOlderMenu reads it again.
  scenes::MapGeneration::older = olderScreens;
  engine_ = std::make_unique<engine::Engine>();
  scenes::registerAll(*engine_);
  if (prepare) prepare(*engine_);
  // Added before the first load, so "GameConfig" is counted too. Capturing `this` holds because
  // the engine is destroyed before the other members.
  engine_->sceneLoaded.add("assembled game", [this](const std::string& name) {
    road_.push_back(name);
    ++loads_;
  });
  engine_->loadScene("GameConfig");
}

AssembledGame::~AssembledGame() {
  // The engine goes first, while preferences and session statics are still there for whatever its
  // objects do as they are destroyed. The folder goes last, once the preferences in it are closed.
  engine_.reset();
  app::GameSession::resetStatics();
  engine::PlayerPrefs::close();
  resetStandIns();
  engine::Application::reset();
  std::error_code ec;
  // The error_code form reports a failed removal instead of throwing out of the destructor.
  std::filesystem::remove_all(data_, ec);
}

void AssembledGame::frame() { engine_->step(kStep); }

void AssembledGame::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

// Rounds to the nearest whole frame but runs at least one: 0.5 s gives 25 frames, 0.001 s gives 1.
void AssembledGame::advance(double seconds) { frames(std::max(1, static_cast<int>(seconds / kStep + 0.5))); }

// The condition is tested before the first frame and again after the last, so a bound of 0 still
// tests it once. 60 s allows 3000 frames. Frames that the condition steps itself, as the roads do
// when they press, do not count towards the bound.
bool AssembledGame::runUntil(const std::function<bool()>& condition, double bound) {
  const int most = static_cast<int>(bound / kStep);
  for (int i = 0; !condition(); ++i) {
    if (i >= most) return false;
    frame();
  }
  return true;
}

// With `fresh`, being in the scene already is not enough: loads_ must have moved since the call.
bool AssembledGame::runUntilScene(const std::string& name, double bound, bool fresh) {
  const int before = loads_;
  const bool reached = runUntil([&] { return scene() == name && (!fresh || loads_ != before); }, bound);
  // Built and woken in the frame of the load, started in the next.
  if (reached) frames(3);
  return reached;
}

bool AssembledGame::toMainMenu() { return runUntilScene("MainMenu"); }

namespace {
// A button that has come into place: active and no longer moving or growing.
bool settled(const GameObject* g) {
  return g && g->activeInHierarchy() && !engine::TweenEngine::isTweening(const_cast<GameObject*>(g));
}
}  // namespace

bool AssembledGame::toMap() {
  if (!toMainMenu()) return false;
  // Taken once the main menu is there, so the next change of loads_ is the one Play brings. The
  // press is repeated until that happens, as an early tap may have no effect.
  const int before = loads_;
  return runUntil(
             [&] {
               // The frame runUntil steps between two tries may have loaded the scene; without
               // this check the next tap would land in it.
               if (loads_ != before) return true;
               if (GameObject* play = object("Play"); settled(play)) {
                 press(play);
                 advance(0.5);
               }
               return loads_ != before;
             }) &&
         runUntilScene("LevelSelection");
}

// Presses nothing, as the older start-up leads here by itself. Without the older screens it fails
// at once and steps no frame.
bool AssembledGame::toOlderMenu() { return scenes::MapGeneration::older && runUntilScene("Menu"); }

bool AssembledGame::toMenu() {
  if (scene() != "LevelSelection" && !toMap()) return false;
  advance(1);
  const int before = loads_;
  return runUntil(
             [&] {
               if (loads_ != before) return true;
               // A back key may only close a popup of the map, so it is sent again until a scene
               // loads. The wait after it is longer than kIgnoreSeconds, to keep two keys from
               // falling within that time.
               back();
               advance(BackButton::kIgnoreSeconds + 0.2);
               return loads_ != before;
             }) &&
         runUntilScene("Menu");
}

bool AssembledGame::toOlderMap() {
  // Already being in "Menu" skips the start-up road; from elsewhere toOlderMenu decides, and it
  // fails without the older screens.
  if (scene() != "Menu" && !toOlderMenu()) return false;
  const int before = loads_;
  return runUntil(
             [&] {
               if (loads_ != before) return true;
               if (GameObject* play = object("Menu_Play"); settled(play)) {
                 press(play);
                 advance(0.5);
               }
               return loads_ != before;
             }) &&
         runUntilScene("LevelSelection");
}

bool AssembledGame::toOlderLevel() {
  if (scene() != "LevelSelection" && !toOlderMap()) return false;
  const int before = loads_;
  // The older map is ready once its opening is over and its marker stands still; then the marker's level,
  // and Play on the level-start board once it has popped in.
  const auto ready = [] { return !WinningConditions::Maxlevelplayed && LController::obj && TargetBoard::obj; };
  if (!runUntil(ready)) return false;
  advance(3);
  TargetBoard* board = TargetBoard::obj.get();
  const auto open = [&] { return board->LS_TargetBoard && board->LS_TargetBoard->activeInHierarchy(); };
  // The board may have opened by itself; the marker's level is pressed only when it has not.
  if (!open()) {
    LController* map = LController::obj.get();
    LoadThisLevel* button = map->button(map->currentLevel);
    if (!button || !press(button->gameObject())) return false;
  }
  GameObject* play = nullptr;
  const auto playReady = [&] {
    // Fetched again on each check, since the page may not exist until the board is open. `play`
    // keeps the last button found, which is the one pressed below.
    TargetPage* page = TargetPage::obj.get();
    play = page ? page->PlayBtn.get() : nullptr;
    // The button grows as the board pops in; 0.99 takes it as full size without needing exactly 1.
    return open() && play && play->transform()->localScale().x > 0.99f;
  };
  if (!runUntil(playReady, 10) || !press(play)) return false;
  return runUntil([&] { return loads_ != before; }, 10) && runUntilScene("InGame");
}

bool AssembledGame::toLevel() {
  const int before = loads_;
  if (!openLevelPopup()) return false;
  // Used without a null check because openLevelPopup has just seen this popup on top.
  TargetPopup* popup = TargetPopup::Instance();
  if (popup->Buttons.empty() || !press(popup->Buttons.front().get())) return false;
  return runUntil([&] { return loads_ != before; }, 10) && runUntilScene("InGame");
}

bool AssembledGame::openLevelPopup() {
  if (scene() != "LevelSelection" && !toMap()) return false;
  // The map is ready once its cover is gone and no move to the next level runs; popups it opened on its own
  // (a reward, an offer) close with the back key first.
  const auto ready = [&] {
    LevelsController* map = LevelsController::Instance();
    TargetPopup* popup = TargetPopup::Instance();
    if (!map || !popup || (map->LoadingBG && map->LoadingBG->enabled()) || LevelsController::IsNextClicked) return false;
    // The level popup itself may be on top and counts as ready. After another one is closed the
    // answer is still false, so everything is judged anew.
    if (GameObject* top = BackButton::CurrentPopup(); top && top != popup->gameObject()) {
      back();
      advance(BackButton::kIgnoreSeconds + 0.1);
      return false;
    }
    return true;
  };
  if (!runUntil(ready)) return false;
  TargetPopup* popup = TargetPopup::Instance();
  if (!popup->isOpen()) {
    LevelsController* map = LevelsController::Instance();
    // Keeps the level within the buttons the map has: with 30 levels and 31 unlocked it is 30, at
    // index 29. An empty list gives level 1, which the next line turns into a null button.
    const int level = std::clamp(LevelsController::unlockedLevel(1), 1, std::max(1, static_cast<int>(map->Levels.size())));
    LoadLevel* button = map->Levels.empty() ? nullptr : map->Levels[static_cast<size_t>(level - 1)].get();
    if (!button || !press(button->gameObject())) return false;
  }
  // Frames run while waiting, so the popup is held by a Ref and tested before each use.
  engine::Ref<TargetPopup> ref(popup);
  return runUntil([&] { return ref && BackButton::CurrentPopup() == ref->gameObject(); }, 10);
}

bool AssembledGame::levelBegun(double bound) {
  return runUntil(
      [] {
        // Looked up on each check, so this also waits for the manager to appear. A paused game
        // does not count as begun.
        GameManager* gm = GameManager::mee.get();
        return gm && gm->boardCheckStarted && BrixRelay::isStabled && !GameManager::gamePaused;
      },
      bound);
}

bool AssembledGame::settleMap(double bound) {
  int quiet = 0;
  // One second in frames, 50. `quiet` counts frames in a row with the map ready and no popup, and
  // anything else sets it back to 0.
  const int settled = static_cast<int>(1 / kStep);
  return runUntil(
      [&] {
        LevelsController* map = LevelsController::Instance();
        const bool ready = map && !(map->LoadingBG && map->LoadingBG->enabled()) && !LevelsController::IsNextClicked;
        // The key is sent only when the back button would take it; until then the popup just keeps
        // `quiet` at 0.
        if (ready && BackButton::CurrentPopup() && BackButton::Instance()->canClickEscape()) {
          back();
          quiet = 0;
          return false;
        }
        quiet = ready && !BackButton::CurrentPopup() ? quiet + 1 : 0;
        return quiet >= settled;
      },
      bound);
}

GameObject* AssembledGame::object(const std::string& nameOrPath) {
  if (GameObject* g = GameObject::find(nameOrPath)) return g;
  const size_t slash = nameOrPath.find('/');
  const std::string first = nameOrPath.substr(0, slash);
  // Reached when the engine's own find gives nothing, and covers inactive objects. For "A/B/C" it
  // tries each object named "A" for the child path "B/C", so an "A" without that child does not
  // end the search.
  for (GameObject* g : GameObject::allObjects()) {
    if (g->isDestroying() || g->name != first) continue;
    if (slash == std::string::npos) return g;
    if (engine::Transform* t = g->transform()->find(nameOrPath.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

std::string AssembledGame::className(const engine::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free. If it fails, the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// Compares the exact run-time class, so a derived component is not found under its base's name.
std::vector<engine::Component*> AssembledGame::components(const std::string& name) {
  std::vector<engine::Component*> out;
  for (GameObject* g : GameObject::allObjects()) {
    if (g->isDestroying()) continue;
    for (const GameObject::Entry& e : g->componentEntries())
      if (className(*e.component) == name) out.push_back(e.component.get());
  }
  return out;
}

// Takes the first in the engine's object order; unlike object(), it does not prefer active ones.
engine::Component* AssembledGame::component(const std::string& name) {
  std::vector<engine::Component*> all = components(name);
  return all.empty() ? nullptr : all.front();
}

bool AssembledGame::press(const std::string& nameOrPath) { return press(object(nameOrPath)); }

// True means the tap was made, not that the object reacted: it is only a point on the screen, and
// something lying over it may take it.
bool AssembledGame::press(const GameObject* g) {
  if (!g || !g->activeInHierarchy()) return false;
  engine::Vector2 at;
  auto* rect = g->getComponent<engine::UIRect>();
  if (engine::Canvas* canvas = rect ? rect->canvas() : nullptr) {
    engine::Vector2 lo, hi;
    rect->canvasRect(lo, hi);
    // The middle of the rectangle: corners (100, 40) and (300, 80) give (200, 60), then turned
    // into screen coordinates.
    at = canvas->canvasToScreen((lo + hi) * 0.5f);
  } else if (engine::Camera* cam = engine::Camera::main()) {
    at = cam->worldToScreenPoint(g->transform()->position()).xy();
  } else {
    return false;
  }
  // Down and up need a frame each, so the game sees a press and then a release. `g` is not touched
  // after this, as those frames may destroy it.
  engine::Input::pushPointerDown(at);
  frame();
  engine::Input::pushPointerUp(at);
  frame();
  return true;
}

void AssembledGame::back() {
  engine::Input::pushKey(engine::KeyCode::Escape);
  frame();
}

}  // namespace harness
