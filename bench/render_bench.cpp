// One drawn frame of an in-level screen in SDL's software renderer at 720 x 1280: a 9 x 9 board of pieces
// (optionally on cell backgrounds) and about 30 UI items, images and texts. The goal is under 2 ms a frame.
// The window blends shapes onto its surface itself (direct:1); direct:0 leaves all of it to SDL.
// Also a frame of the same screen as the window draws it when one piece moves (only what changed).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/Headless.h"
#include "app/Options.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/ShapeCache.h"
#include "engine/window/SpriteTable.h"
#include "scenes/Scenes.h"

namespace {
using namespace engine;

void board(bool cells) {
  GameObject* cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  cam->addComponent<Camera>();
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      Vector3 at{(x - 4) * 0.6f, (y - 4) * 0.6f, 0};
      if (cells) {
        GameObject* c = GameObject::create("cell");
        c->transform()->setPosition({at.x, at.y, 1});
        c->transform()->setLocalScale({0.6f, 0.6f, 1});
        c->addComponent<SpriteRenderer>()->sprite = (x + y) % 2 ? "cell_bg" : "cell_bg2";
      }
      GameObject* p = GameObject::create("piece");
      p->transform()->setPosition(at);
      p->transform()->setLocalScale({0.6f, 0.6f, 1});
      p->addComponent<SpriteRenderer>()->sprite = "piece_" + std::to_string((x * 7 + y * 3) % 6);
    }
}

GameObject* element(GameObject* canvas, Vector2 at, Vector2 size) {
  GameObject* g = GameObject::create("ui");
  g->transform()->setParent(canvas->transform(), false);
  g->transform()->setLocalPosition({at.x, at.y, 0});
  g->addComponent<UIRect>()->sizeDelta = size;
  return g;
}

// 15 images and 15 texts: the top panel with goals and counters, the booster strip, a progress bar.
void hud() {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  element(canvas, {0, 540}, {700, 180})->addComponent<Image>()->sprite = "panel";
  auto* bar = element(canvas, {0, 460}, {500, 30})->addComponent<Image>();
  bar->sprite = "bar";
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->setFillAmount(0.6f);
  for (int i = 0; i < 5; ++i) {
    element(canvas, {-280.0f + i * 140, 560}, {70, 70})->addComponent<Image>()->sprite = "piece_" + std::to_string(i);
    auto* t = element(canvas, {-280.0f + i * 140, 505}, {120, 40})->addComponent<Text>();
    t->text = std::to_string(10 + i * 3);
    t->fontSize = 30;
    t->alignment = TextAnchor::MiddleCenter;
  }
  for (int i = 0; i < 8; ++i) {
    element(canvas, {-315.0f + i * 90, -560}, {80, 80})->addComponent<Image>()->sprite = "button";
    auto* t = element(canvas, {-315.0f + i * 90, -560}, {80, 80})->addComponent<Text>();
    t->text = i % 2 ? "x3" : "+";
    t->fontSize = 28;
    t->alignment = TextAnchor::MiddleCenter;
  }
  auto* moves = element(canvas, {-250, 620}, {200, 40})->addComponent<Text>();
  moves->text = "步数 25";
  moves->fontSize = 32;
  auto* score = element(canvas, {250, 620}, {200, 40})->addComponent<Text>();
  score->text = "Score 12345";
  score->fontSize = 32;
}

SdlSession::Video quietDummyVideo() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  log::setLevel(log::Level::Error);
  return SdlSession::Video::Dummy;
}

// The benches' screen: the 9x9 board, with or without its cell backgrounds, and the HUD, in an engine on
// SDL's dummy video.
struct Screen {
  explicit Screen(bool cells) : sdl(quietDummyVideo()) {
    board(cells);
    hud();
  }
  SdlSession sdl;
  Engine engine;
};

void BM_RenderFrame(benchmark::State& state) {
  Screen screen(state.range(0) != 0);
  screen.engine.step(1.0f / 60);
  OffscreenTarget target(720, 1280);
  SdlRenderer renderer(target.renderer(), SpriteTable::builtIn(), state.range(1) ? target.surface() : nullptr);
  size_t items = DrawList::build().size();
  for (auto _ : state) {
    renderer.render();
    SDL_RenderFlush(target.renderer());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_RenderFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->ArgNames({"cells", "direct"})
    ->Unit(benchmark::kMillisecond);

// Frames drawn as the window draws them, only what changed since the last: `change` moves something at
// each frame's time, and the draw list is built into the last frame's list, as the window's draw phase does.
template <class Change>
void changedFrames(benchmark::State& state, Engine& engine, Change change) {
  engine.step(1.0f / 60);
  OffscreenTarget target(720, 1280);
  SdlRenderer renderer(target.renderer(), SpriteTable::builtIn(), target.surface());
  std::vector<DrawItem> items;
  DrawList::Space space;
  DrawList::build(items, space);
  renderer.renderChanges(items);
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    change(t);
    DrawList::build(items, space);
    renderer.renderChanges(items);
    SDL_RenderFlush(target.renderer());
  }
}

// The same screen in the window, where a frame draws only what changed: one piece moving a little.
void BM_RenderChangedFrame(benchmark::State& state) {
  Screen screen(true);
  GameObject* moving = GameObject::find("piece");
  changedFrames(state, screen.engine, [&](float t) {
    moving->transform()->setPosition({-2.4f + 0.1f * std::sin(t * 6), -2.4f, 0});
  });
}
BENCHMARK(BM_RenderChangedFrame)->Unit(benchmark::kMillisecond);

// The same screen sitting still but for an idle loop: the moves panel and its texts swinging a little each
// frame, as a level waits for the player.
void BM_RenderSwingingPanel(benchmark::State& state) {
  Screen screen(true);
  GameObject* canvas = GameObject::find("Canvas");
  GameObject* panel = element(canvas, {-235, 555}, {200, 140});
  panel->addComponent<Image>()->sprite = "panel";
  auto* label = element(panel, {0, 38}, {180, 40})->addComponent<Text>();
  label->text = "步数";
  label->fontSize = 32;
  label->alignment = TextAnchor::MiddleCenter;
  auto* count = element(panel, {0, -22}, {180, 60})->addComponent<Text>();
  count->text = "25";
  count->fontSize = 48;
  count->alignment = TextAnchor::MiddleCenter;
  changedFrames(state, screen.engine, [&](float t) { panel->transform()->setLocalEulerAngles({0, 0, 6 * std::sin(t * 2)}); });
}
BENCHMARK(BM_RenderSwingingPanel)->Unit(benchmark::kMillisecond);

// The swinging counter's panel as the window draws it: the panel's picture (189 x 126, a rounded square of a
// partly clear colour with an outline) turned 3 degrees onto an output's pixels, over its background, with
// the picture's blocks of one colour known.
void BM_TurnedPanel(benchmark::State& state) {
  SdlSession sdl(quietDummyVideo());
  OffscreenTarget target(648, 1152);
  ShapeCache shapes(target.renderer(), 1, 512, ShapeCache::kMaxBytes, true);
  const SpriteStyle* style = SpriteTable::builtIn().find("panel");
  ShapeCache::Picture* picture = style ? shapes.get("panel", *style, 189, 126) : nullptr;
  if (!picture || !picture->pixels) {
    state.SkipWithError("no panel picture");
    return;
  }
  const DirectBlend::Blocks& blocks = picture->blocks->of(picture->pixels);
  const double a = 3 * 3.14159265358979 / 180;
  DirectBlend::Map m;
  m.ux = std::cos(a), m.uy = std::sin(a), m.vx = -std::sin(a), m.vy = std::cos(a);
  // The picture's middle under the output's (112, 75).
  m.u0 = 94.5 - (m.ux * 112 + m.uy * 75);
  m.v0 = 63 - (m.vx * 112 + m.vy * 75);
  for (auto _ : state) {
    DirectBlend::fill(target.surface(), 10, 2, 215, 151, 0xff22345eu);
    DirectBlend::drawMapped(picture->pixels, target.surface(), m, 0xffffffffu, 10, 2, 215, 151, &blocks);
  }
}
BENCHMARK(BM_TurnedPanel)->Unit(benchmark::kMicrosecond);

// Level 1 as the window shows it sitting still, at the window's size: the game's own frames from its fifth
// second on (its idle loops running: the swinging counter, the characters' squash), each drawn as the window
// draws it (only what changed) after a frame's sleep, as the window sleeps between frames. The sleep is not
// timed; the frame after it finds the processor's caches as a real one does. Ten seconds of the game.
void BM_LevelStill(benchmark::State& state) {
  SdlSession sdl(quietDummyVideo());
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("match3-level-still-" + std::to_string(::getpid()));
  app::Options options;
  options.level = 1;
  options.scene = "InGame";
  options.data = data.string();
  app::beginRun(options);
  {
    Engine engine;
    scenes::registerAll(engine);
    if (!app::loadStartScene(engine, options)) {
      state.SkipWithError("no level scene");
      return;
    }
    OffscreenTarget target(648, 1152);
    SdlRenderer renderer(target.renderer(), SpriteTable::builtIn(), target.surface());
    const DrawList& drawList = engine.system<DrawList>();
    constexpr float kStep = 1.0f / 60;
    for (int i = 0; i < 300; ++i) {
      engine.step(kStep);
      renderer.renderChanges(drawList);
    }
    size_t drawn = 0;
    for (auto _ : state) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::microseconds(16000));
      state.ResumeTiming();
      engine.step(kStep);
      drawn += renderer.renderChanges(drawList).empty() ? 0 : 1;
      SDL_RenderFlush(target.renderer());
    }
    state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
  }
  app::endRun();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_LevelStill)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
