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
#include "scenes/StartScenes.h"
#include "engine/core/Log.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
#ifdef MATCH3_DEVELOPER
  dev::registerDeveloperScenes(engine);
#endif
  engine.registerScene("Demo", buildDemoScene);
  engine.registerScene("InGame", buildInGameScene);
  engine.registerScene("GameConfig", buildGameConfigScene);
  engine.registerScene("Splash", buildSplashScene);
  engine.registerScene("Loading", buildLoadingScene);
  engine.registerScene("MainMenu", [] {
    MapGeneration::older = false;
    buildMainMenuScene();
  });
  // The way back from the level map leads to the older menu, where the back key asks to leave.
  engine.registerScene("Menu", [] {
    MapGeneration::older = true;
    buildMenuScene();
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
}

}  // namespace scenes
