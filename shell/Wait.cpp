#include "shell/Wait.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/inhouse/gameConfigs.h"

void Wait::start() { startRoutine(hop()); }

engine::Routine Wait::hop() {
  co_await engine::wait(0.3f);
  engine::SceneManager::loadSceneAsync(NextScene);
  // The configuration object's spinner is not built yet; the object only notes it.
  if (gameConfigs* config = gameConfigs::mee.get()) config->gameObject()->sendMessage("showAsyncLoader", {}, false);
}
