// The running board in release: CPU time per simulated frame while the greedy bot plays a 9x9 level (mean
// and 99th percentile, with simulated seconds per CPU second), a whole greedy game on the level with the most
// obstacles, the end of a won level (its banner, leftover moves and last cascades), the parse of the built-in
// level document, and the build of a board (scene load to a started board), after a warm-up game and after
// another build.
#include <benchmark/benchmark.h>

// Under callgrind with --collect-atstart=no, the board build counts only its timed part (the macros do nothing
// outside valgrind).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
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

// The data folders the benches' untimed games make (each removed after its game) go into memory where the
// machine has it. A folder on a disk is synced as its game saves and again as it goes, and a thread that
// waits on the disk comes back, on some virtual machines, to caches given to others meanwhile: the build
// timed next would run cold for a reason that is not its own. A TMPDIR set by the caller is kept.
const bool kFoldersInMemory = [] {
  std::error_code e;
  if (std::getenv("TMPDIR") || !std::filesystem::is_directory("/dev/shm", e) || access("/dev/shm", W_OK) != 0)
    return false;
  return setenv("TMPDIR", "/dev/shm", 0) == 0;
}();

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of each frame timed, and the counters made of them.
class FrameTimes {
 public:
  void add(double seconds) { frames_.push_back(seconds); }
  size_t size() const { return frames_.size(); }
  void report(benchmark::State& state) {
    std::sort(frames_.begin(), frames_.end());
    double sum = 0;
    for (double f : frames_) sum += f;
    const size_t n = frames_.size();
    state.counters["mean_us"] = n ? sum / static_cast<double>(n) * 1e6 : 0;
    state.counters["p99_us"] = n ? frames_[std::min(n - 1, n * 99 / 100)] * 1e6 : 0;
    state.counters["max_us"] = n ? frames_.back() * 1e6 : 0;
    state.counters["sim_s_per_cpu_s"] = sum > 0 ? static_cast<double>(n) * app::GameSession::kStep / sum : 0;
  }

 private:
  std::vector<double> frames_;
};

// A game in play with the greedy bot: each frame it swaps when the board takes a swap, as a player would.
// With `declines`, an offer of more moves is turned down (the bot has no coins), so a lost game ends.
class GreedyGame {
 public:
  GreedyGame(int level, uint64_t seed, bool declines = true)
      : session_(std::make_unique<app::GameSession>(level, seed)), bot_(app::BotKind::Greedy, seed),
        declines_(declines) {}
  app::GameSession& session() { return *session_; }
  // Frames since the last swap.
  int sinceMove() const { return sinceMove_; }
  // One frame, its CPU time added to `times`.
  void frame(FrameTimes& times) {
    const double t0 = threadCpuSeconds();
    app::GameSession& s = *session_;
    if (s.settled() && s.goals() && s.goals()->CanMakeMove())
      if (auto swap = bot_.choose(*s.gm())) {
        s.gm()->draggedFromHere(swap->from, swap->to);
        sinceMove_ = 0;
      }
    s.frame();
    if (declines_) s.declineOffer();
    ++sinceMove_;
    times.add(threadCpuSeconds() - t0);
  }

 private:
  std::unique_ptr<app::GameSession> session_;
  app::SwapBot bot_;
  bool declines_;
  int sinceMove_ = 0;
};

void BM_GreedyFrame9x9(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  const int level = static_cast<int>(state.range(0));
  FrameTimes times;
  uint64_t seed = 1;
  // Forty moves a game at most, and no offer declined, as this case has always played.
  auto game = std::make_unique<GreedyGame>(level, seed, false);
  for (auto _ : state) {
    if (game->session().ended() || GameManager::moves >= 40 || game->sinceMove() > 3000) {
      state.PauseTiming();
      game.reset();
      game = std::make_unique<GreedyGame>(level, ++seed, false);
      state.ResumeTiming();
    }
    game->frame(times);
  }
  times.report(state);
  game.reset();
}
BENCHMARK(BM_GreedyFrame9x9)->Arg(kLevel)->Arg(kSpecialsLevel)->Iterations(200000)->Unit(benchmark::kMicrosecond);

// The level of the built-in document with the most obstacle cells (panels other than a plain or an empty
// cell); the first of those that tie. 0 without the document.
int mostObstaclesLevel() {
  const auto text = engine::Resources::loadText("chocodata");
  pugi::xml_document doc;
  if (!text || !doc.load_string(text->c_str())) return 0;
  const pugi::xml_node root = doc.child("choco");
  const int levels = root.child("totallevels").attribute("count").as_int();
  int best = kLevel, most = -1;
  for (int level = 1; level <= levels; ++level) {
    const pugi::xml_node record = root.child(("lv" + std::to_string(level)).c_str());
    const pugi::xml_node grid = root.child(record.attribute("bid").value());
    int obstacles = 0;
    for (pugi::xml_node row = grid.first_child(); row; row = row.next_sibling())
      for (const char* c = row.attribute("panels").value(); *c; ++c) obstacles += *c != '0' && *c != '1';
    if (obstacles > most) {
      most = obstacles;
      best = level;
    }
  }
  return best;
}

// Frames a game may run: far longer than any greedy game takes, so a board that stops taking swaps ends.
constexpr int kGameFrameBound = 60000;

// A whole greedy game, from the first frame of play to the result, on the level with the most obstacles.
void BM_GreedyGameObstacles(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  const int level = mostObstaclesLevel();
  if (level == 0) {
    state.SkipWithError("no built-in level document (are the resources found?)");
    return;
  }
  FrameTimes times;
  uint64_t seed = 1;
  int64_t won = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<GreedyGame>(level, seed++);
    state.ResumeTiming();
    for (int f = 0; f < kGameFrameBound && !game->session().ended() && game->sinceMove() <= 3000; ++f)
      game->frame(times);
    state.PauseTiming();
    won += WinningConditions::lastResult == WinningConditions::Result::Completed;
    game.reset();
    state.ResumeTiming();
  }
  times.report(state);
  state.counters["level"] = level;
  state.counters["frames_per_game"] = static_cast<double>(times.size()) / static_cast<double>(state.iterations());
  state.counters["won"] = static_cast<double>(won);
}
BENCHMARK(BM_GreedyGameObstacles)->Iterations(6)->Unit(benchmark::kMillisecond);

// The end of a won level: from the first frame of its ending (the banner, the leftover moves turned into
// specials and set off, the last cascades) to its result. The game up to there is played untimed.
void BM_EndOfLevel(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  FrameTimes times, untimed;
  uint64_t seed = 1;
  int64_t endings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<GreedyGame> game;
    // A seed whose game reaches an ending (one that runs out of swaps first is skipped).
    for (int tries = 0; tries < 20 && !(game && game->session().ending()); ++tries) {
      game = std::make_unique<GreedyGame>(kLevel, seed++);
      for (int f = 0; f < kGameFrameBound && !game->session().ending() && !game->session().ended() &&
                      game->sinceMove() <= 3000;
           ++f)
        game->frame(untimed);
    }
    state.ResumeTiming();
    if (!game->session().ending()) {
      state.SkipWithError("no greedy game reached the end of the level");
      break;
    }
    ++endings;
    for (int f = 0; f < kGameFrameBound && !game->session().ended(); ++f) game->frame(times);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  times.report(state);
  state.counters["frames_per_ending"] = endings ? static_cast<double>(times.size()) / static_cast<double>(endings) : 0;
}
BENCHMARK(BM_EndOfLevel)->Iterations(6)->Unit(benchmark::kMillisecond);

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

// Scene load to a started board (built and woken in the first frame, started in the second), timed, in a
// fresh engine with reset statics; then taken down untimed. `warmUp` runs, untimed, before each build.
// What a build leaves standing (the scene's objects, the board's and the interface's) is counted.
void timeBuilds(benchmark::State& state, const std::function<void()>& warmUp) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  double objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    warmUp();
    app::GameSession::resetStatics();
    auto engine = std::make_unique<engine::Engine>();
    scenes::registerAll(*engine);
    TeskLevelParserXML::currentLevel = kLevel;
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    engine->loadScene("InGame");
    engine->step(app::GameSession::kStep);
    engine->step(app::GameSession::kStep);
    benchmark::DoNotOptimize(GameManager::mee.get());
    CALLGRIND_TOGGLE_COLLECT;
    state.PauseTiming();
    // Without its level document (resources not found) the scene turns back to the map: not a board build.
    const bool built = GameManager::mee.get() != nullptr;
    objects = static_cast<double>(engine->objectCount());
    engine.reset();
    app::GameSession::resetStatics();
    state.ResumeTiming();
    if (!built) {
      state.SkipWithError("the scene built no board (are the resources found?)");
      break;
    }
  }
  state.counters["objects"] = objects;
  // Whether the warm-up games' folders were in memory (see kFoldersInMemory).
  state.counters["folders_in_memory"] = kFoldersInMemory ? 1 : 0;
}

// Each build after a warm-up game in a fresh data folder of its own.
void BM_BuildBoard9x9(benchmark::State& state) {
  timeBuilds(state, [] { app::GameSession warm(kLevel, 1); });
}
BENCHMARK(BM_BuildBoard9x9)->Unit(benchmark::kMicrosecond);

// The same build, but without the warm-up game's data folder being synced to disk and removed just before
// it: a thread that sleeps on the disk can come back to caches that the machine gave to others meanwhile
// (on some virtual machines, even a millisecond's sleep), and the build then runs cold. This one measures
// the build's own work, as the build after another build finds the caches.
void BM_BuildBoard9x9AfterBuild(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::Off);
  {
    app::GameSession warm(kLevel, 1);
  }
  timeBuilds(state, [] { engine::Random::setSeed(1); });
}
BENCHMARK(BM_BuildBoard9x9AfterBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
