#include "app/Headless.h"

#include <iostream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "scenes/Scenes.h"

namespace app {

int runHeadless(const Options& options) {
  if (options.data) engine::Application::setPersistentDataPath(*options.data);
  engine::log::setFile(engine::Application::persistentDataPath());
  engine::Random::setSeed(options.seed.value_or(1));
  engine::PlayerPrefs::open(engine::Application::persistentDataPath());
  engine::Engine engine;
  scenes::registerAll(engine);
  engine.loadScene(options.scene);
  const double seconds = options.seconds.value_or(10.0);
  const float step = 1.0f / 60.0f;
  double t = 0;
  while (t + 1e-9 < seconds && !engine::Application::quitRequested()) {
    engine.step(step);
    t += step;
  }
  std::cout << "match3: ran " << engine::Time::frameCount << " frames, " << seconds << " simulated seconds\n";
  engine::Application::quit();
  engine::PlayerPrefs::close();  // what the run stored is on disk when the process ends
  return 0;
}

}  // namespace app
