#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/DemoScene.h"

namespace scenes {

void registerAll(engine::Engine& engine) { engine.registerScene("Demo", buildDemoScene); }

}  // namespace scenes
