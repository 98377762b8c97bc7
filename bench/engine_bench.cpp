// One engine frame under a typical in-level load: 1,000 updating components, 300 running tweens and
// 200 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  // The work is a single addition, so the cost of a step comes mainly from the engine's own loop
  // over components.
  void update() override { angle += 0.5f; }
};

struct Waiter : engine::Component {
  engine::Routine loop(double period) {
    // The loop has no exit, so a started routine keeps going back to its timer for the whole run.
    for (;;) co_await engine::wait(period);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::log::setLevel(engine::log::Level::Error);
  // A fixed seed gives the tweens the same targets on every run, which keeps results comparable.
  engine::Random::setSeed(1);
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) engine::GameObject::create("spinner")->addComponent<Spinner>();
  std::vector<engine::GameObject*> movers;
  for (int i = 0; i < 300; ++i) movers.push_back(engine::GameObject::create("mover"));
  auto* host = engine::GameObject::create("host")->addComponent<Waiter>();
  // The remainder spreads the waits over seven periods from 0.5 to 1.1 seconds (i = 9 waits 0.5 +
  // 2 * 0.1 = 0.7), so the routines do not all wake together.
  for (int i = 0; i < 200; ++i) host->startRoutine(host->loop(0.5 + (i % 7) * 0.1));
  // 300 tweens that run for as long as the benchmark does.
  for (auto* m : movers)
    engine::TweenEngine::move(m, {engine::Random::range(-5.0f, 5.0f), engine::Random::range(-5.0f, 5.0f), 0}, 1.0f)
        .setLoop(engine::LoopType::PingPong, -1);
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) engine.step(dt);
  state.counters["tweens"] = static_cast<double>(engine::TweenEngine::count());
  state.counters["routines"] = static_cast<double>(engine.routineCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
