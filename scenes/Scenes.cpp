#include "scenes/HelpViews.h"
#include "scenes/Scenes.h"

#ifdef MATCH3_DEVELOPER
#include "dev/DevScenes.h"
#endif

#include "engine/core/Engine.h"
#include "scenes/BoardTemplates.h"
#include "scenes/DemoScene.h"
#include "scenes/InGameScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuScene.h"
#include "scenes/OlderMapScene.h"
#include "scenes/ScreenWiring.h"
#include "scenes/StartScenes.h"
#include "engine/core/Log.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
  installScreenCalls();
#ifdef MATCH3_DEVELOPER
  dev::registerDeveloperScenes(engine);
#endif
  engine.registerScene("Demo", buildDemoScene);
  engine.registerScene("InGame", buildInGameScene);
  engine.registerScene("GameConfig", buildGameConfigScene);
  engine.registerScene("Splash", buildSplashScene);
  engine.registerScene("Loading", buildLoadingScene);
  engine.registerScene("MainMenu", buildMainMenuScene);
  // "Menu", where the map's back key and the home buttons lead, is the menu of the run's generation: the newer
  // menu (its back key asks to leave) or the older one; the map is that generation's as well.
  engine.registerScene("Menu", [] {
    if (MapGeneration::older)
      buildMenuScene();
    else
      buildMainMenuScene();
  });
  engine.registerScene("LevelSelection", [] {
    if (MapGeneration::older)
      buildOlderLevelSelectionScene();
    else
      buildLevelSelectionScene();
  });
  // Every scene change is in the log, so a run can be followed.
  engine.sceneLoaded.add("scene log", [](const std::string& name) { engine::log::info("scene " + name + " loaded"); });
  registerBoardTemplates(engine);
  registerHelpTemplates(engine);
  registerGoalTemplates(engine);
}

}  // namespace scenes
