#include "app/Headless.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "board/BoardText.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "level_map/LoadThisLevel.h"
#include "level_screens/TargetPopup.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

// What a run opened on one level shows once its board has started; false when the level has no board.
bool printLevelSummary(int level) {
  GameManager* gm = GameManager::mee.get();
  if (!gm || !TargetPopup::PregameValues) {
    std::cerr << "match3: level " << level << " could not be loaded\n";
    return false;
  }
  std::cout << "level " << level << ": " << BoardText::summary(*gm);
  return true;
}

// The scripted start-up: the player presses play once the menu shows its button.
bool pressPlayWhenShown() {
  if (engine::SceneManager::activeSceneName() != "MainMenu") return false;
  engine::GameObject* play = engine::GameObject::find(scenes::kPlayButton);
  auto* button = play ? play->getComponent<engine::Button>() : nullptr;
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
  button->press();
  return true;
}

}  // namespace

void setUpEditionServices() {
  const char* services = std::getenv("MATCH3_GAME_SERVICES");
  engine::platform::GameServices::setAvailable(services && std::string(services) == "local");
}

void beginRun(const Options& options) {
  if (options.data) engine::Application::setPersistentDataPath(*options.data);
  engine::log::setFile(engine::Application::persistentDataPath());
  engine::Random::setSeed(options.seed.value_or(1));
  scenes::MapGeneration::older = options.olderScreens;
  engine::PlayerPrefs::open(engine::Application::persistentDataPath());
  // A frame's changes sync to the disk beside the game, not inside its frame.
  engine::PlayerPrefs::setWriteBehind(true);
  setUpEditionServices();
  if (options.level) {
    TeskLevelParserXML::currentLevel = *options.level;
    // Opened by its number, as the level map does: the first levels' tutorial follows it.
    LoadThisLevel::lvlnum = *options.level;
  }
}

bool loadStartScene(engine::Engine& engine, const Options& options) {
  if (!engine.hasScene(options.scene)) {
    std::cerr << "match3: there is no scene \"" << options.scene << "\"\n";
    return false;
  }
  engine.loadScene(options.scene);
  return true;
}

void endRun() {
  engine::Application::quit();
  engine::PlayerPrefs::close();  // what the run stored is on disk when the process ends
}

int runHeadless(const Options& options) {
  beginRun(options);
  engine::Engine engine;
  scenes::registerAll(engine);
  if (!loadStartScene(engine, options)) {
    endRun();
    return 2;
  }
  const double seconds = options.seconds.value_or(10.0);
  const float step = 1.0f / 60.0f;
  double t = 0;
  bool summarised = !options.level;
  bool played = false;
  while (t + 1e-9 < seconds && !engine::Application::quitRequested()) {
    engine.step(step);
    t += step;
    if (!played) played = pressPlayWhenShown();
    // The board is built in the first frame and started in the second.
    if (!summarised && engine::Time::frameCount >= 2) {
      summarised = true;
      if (!printLevelSummary(*options.level)) {
        endRun();
        return 1;
      }
    }
  }
  std::cout << "match3: ran " << engine::Time::frameCount << " frames, " << seconds << " simulated seconds\n";
  endRun();
  return 0;
}

}  // namespace app
