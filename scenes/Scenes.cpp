#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/BoardTemplates.h"
#include "scenes/DemoScene.h"
#include "scenes/InGameScene.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
  engine.registerScene("Demo", buildDemoScene);
  engine.registerScene("InGame", buildInGameScene);
  registerBoardTemplates(engine);
}

}  // namespace scenes
