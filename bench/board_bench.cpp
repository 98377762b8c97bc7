// The running board in release: CPU time per simulated frame while the greedy bot plays a 9x9 level (mean
// and 99th percentile, with simulated seconds per CPU second), the parse of the built-in level document, and
// the build of a board (scene load to a started board).
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "app/SwapBot.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

// The 9x9 levels the frame benchmark plays: five colours, and four colours with goals of specials (where the
// greedy bot forms and sets off the most).
constexpr int kLevel = 18;
constexpr int kSpecialsLevel = 40;

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_GreedyFrame9x9(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  const int level = static_cast<int>(state.range(0));
  std::vector<double> frames;
  uint64_t seed = 1;
  auto session = std::make_unique<app::GameSession>(level, seed);
  auto bot = std::make_unique<app::SwapBot>(app::BotKind::Greedy, seed);
  int sinceMove = 0;
  for (auto _ : state) {
    if (session->ended() || GameManager::moves >= 40 || sinceMove > 3000) {
      state.PauseTiming();
      session.reset();
      ++seed;
      session = std::make_unique<app::GameSession>(level, seed);
      bot = std::make_unique<app::SwapBot>(app::BotKind::Greedy, seed);
      sinceMove = 0;
      state.ResumeTiming();
    }
    const double t0 = threadCpuSeconds();
    if (session->settled() && session->goals() && session->goals()->CanMakeMove())
      if (auto s = bot->choose(*session->gm())) {
        session->gm()->draggedFromHere(s->from, s->to);
        sinceMove = 0;
      }
    session->frame();
    ++sinceMove;
    frames.push_back(threadCpuSeconds() - t0);
  }
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;
  const double mean = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
  const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["mean_us"] = mean * 1e6;
  state.counters["p99_us"] = p99 * 1e6;
  state.counters["max_us"] = frames.empty() ? 0 : frames.back() * 1e6;
  state.counters["sim_s_per_cpu_s"] = sum > 0 ? static_cast<double>(frames.size()) * app::GameSession::kStep / sum : 0;
  session.reset();
}
BENCHMARK(BM_GreedyFrame9x9)->Arg(kLevel)->Arg(kSpecialsLevel)->Iterations(200000)->Unit(benchmark::kMicrosecond);

void BM_ParseLevelDocument(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  const auto text = engine::Resources::loadText("chocodata");
  if (!text) {
    state.SkipWithError("no built-in level document");
    return;
  }
  for (auto _ : state) {
    auto doc = std::make_unique<pugi::xml_document>();
    benchmark::DoNotOptimize(doc->load_string(text->c_str()));
    TeskLevelParserXML::xmlDoc = std::move(doc);
    // Every level record read once, as the level map and the loader do.
    for (int level = 1; level <= 30; ++level) benchmark::DoNotOptimize(TeskLevelParserXML::getMyLevelDataByIndex(level));
  }
  TeskLevelParserXML::resetStatics();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text->size()));
}
BENCHMARK(BM_ParseLevelDocument)->Unit(benchmark::kMicrosecond);

// Scene load to a started board (built and woken in the first frame, started in the second).
void BM_BuildBoard9x9(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  for (auto _ : state) {
    state.PauseTiming();
    {
      app::GameSession warm(kLevel, 1);  // a fresh data folder, statics and engine for each build
    }
    app::GameSession::resetStatics();
    auto engine = std::make_unique<engine::Engine>();
    scenes::registerAll(*engine);
    TeskLevelParserXML::currentLevel = kLevel;
    state.ResumeTiming();
    engine->loadScene("InGame");
    engine->step(app::GameSession::kStep);
    engine->step(app::GameSession::kStep);
    benchmark::DoNotOptimize(GameManager::mee.get());
    state.PauseTiming();
    engine.reset();
    app::GameSession::resetStatics();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildBoard9x9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
