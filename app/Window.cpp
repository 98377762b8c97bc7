#include "app/Window.h"

#include <SDL2/SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/Headless.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/DrawList.h"
#include "engine/window/FramePacer.h"
#include "engine/window/GameWindow.h"
#include "engine/window/MixerAudioBackend.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlEvents.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "scenes/Scenes.h"

namespace app {
namespace {
using namespace engine;

constexpr double kFrameRate = 60;
constexpr float kFixedStep = 1.0f / 60.0f;

// ---- the "Sprites" scene ----

class SpriteSheetMotion : public Component {
 public:
  Ref<Image> bar, dial;
  void update() override {
    float t = static_cast<float>(Time::time);
    if (Image* b = bar.get()) b->setFillAmount(0.5f + 0.5f * std::sin(t));
    if (Image* d = dial.get()) d->setFillAmount(std::fmod(t / 4, 1.0f));
    transform()->setLocalEulerAngles({0, 0, t * 30});
  }
};

GameObject* child(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* g = GameObject::create(name);
  g->transform()->setParent(parent->transform(), false);
  g->transform()->setLocalPosition({at.x, at.y, 0});
  g->addComponent<UIRect>()->sizeDelta = size;
  return g;
}

Text* label(GameObject* g, const std::string& text, int size, Color color) {
  Text* t = g->addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = color;
  return t;
}

void buildSpritesScene() {
  GameObject* cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  cam->addComponent<Camera>();
  // Every sprite of the table on a grid of cells, five to a row.
  std::vector<std::string> names = SpriteTable::builtIn().names();
  for (size_t i = 0; i < names.size(); ++i) {
    float x = -2.0f + (i % 5) * 1.0f, y = 2.5f - static_cast<float>(i / 5) * 1.4f;
    GameObject* cell = GameObject::create("cell");
    cell->transform()->setPosition({x, y, 1});
    cell->addComponent<SpriteRenderer>()->sprite = (i + i / 5) % 2 ? "cell_bg2" : "cell_bg";
    GameObject* g = GameObject::create(names[i]);
    g->transform()->setPosition({x, y, 0});
    g->addComponent<SpriteRenderer>()->sprite = names[i];
    GameObject* caption = GameObject::create("caption");
    caption->transform()->setPosition({x, y - 0.55f, 0});
    auto* m = caption->addComponent<TextMesh>();
    m->text = names[i];
    m->characterSize = 0.16f;
    m->fontSize = 14;
    m->anchor = TextAnchor::UpperCenter;
  }
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* panel = child("Panel", canvas, {0, 540}, {660, 150});
  panel->addComponent<Image>()->sprite = "panel";
  label(child("Title", panel, {0, 25}, {620, 60}), "Sprites  精灵表", 44, Color::white());
  label(child("Subtitle", panel, {0, -35}, {620, 40}), "关卡 1 · 目标分数 5000", 28, {1, 0.85f, 0.3f, 1});
  GameObject* motion = child("Motion", canvas, {-200, -520}, {120, 120});
  auto* anim = motion->addComponent<SpriteSheetMotion>();
  auto* dial = motion->addComponent<Image>();
  dial->sprite = "ring";
  dial->type = Image::Type::Filled;
  anim->dial = dial;
  GameObject* barBg = child("BarBg", canvas, {120, -520}, {400, 48});
  barBg->addComponent<Image>()->sprite = "bar_bg";
  auto* bar = child("Bar", barBg, {0, 0}, {400, 48})->addComponent<Image>();
  bar->sprite = "bar";
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  anim->bar = bar;
  GameObject* button = child("Button", canvas, {0, -400}, {260, 90});
  button->addComponent<Image>()->sprite = "button";
  label(child("Label", button, {0, 0}, {260, 90}), "Play 开始", 36, Color::white());
}

// ---- runs ----

// Set as the program is loaded, before main: the start of the time to the first drawn frame.
const double processStarted = FramePacer::steadyNow();

struct Run {
  explicit Run(const Options& options) {
    beginRun(options);
    scenes::registerAll(engine);
    registerWindowScenes();
    ok = loadStartScene(engine, options);
  }
  Engine engine;
  bool ok = false;
};

// Sound through the mixer while its device keeps the pace of the clock; a device that takes sound much
// faster plays nothing (a null sound card), and its thread would spin: the run goes on silently.
class SoundWatch {
 public:
  explicit SoundWatch(AudioSystem& audio) : audio_(audio) {
    if (auto mixer = MixerAudioBackend::open()) {
      audio.setBackend(std::move(mixer));
      watching_ = true;
      opened_ = FramePacer::steadyNow();
    }
  }
  void check() {
    if (!watching_) return;
    const double wall = FramePacer::steadyNow() - opened_;
    if (wall < kWatchSeconds) return;
    watching_ = false;
    if (MixerAudioBackend::secondsMixed() > 3 * wall) {
      log::warning("audio: the device takes sound faster than it plays it; playing silently");
      audio_.setBackend(nullptr);
    }
  }

 private:
  static constexpr double kWatchSeconds = 0.5;
  AudioSystem& audio_;
  bool watching_ = false;
  double opened_ = 0;
};

// Runs frames until the window closes or --seconds have passed; returns how many frames were drawn.
int64_t runLoop(const Options& options, Engine& engine, GameWindow& window, SdlRenderer& renderer) {
  std::cout << "match3: window open" << std::endl;
  FramePacer pacer(kFrameRate);
  // On the window's surface the areas that changed are drawn; through the GPU, every frame that changed.
  const SdlRenderer::Redraw redraw = window.drawsOnSurface() ? SdlRenderer::Redraw::Areas : SdlRenderer::Redraw::Whole;
  // Brought up to date in every frame's draw phase (kept when nothing that draws changed); the renderer
  // draws that list rather than building its own.
  const DrawList& drawList = engine.system<DrawList>();
  SoundWatch sound(engine.system<AudioSystem>());
  double simulated = 0;
  int64_t drawn = 0;
  while (SdlEvents::pump(window.inputLetterbox())) {
    const double dt = pacer.beginFrame();
    if (window.followShape()) renderer.forgetLastFrame();
    engine.step(static_cast<float>(dt));
    simulated += dt;
    if (SdlEvents::takePictureLost()) renderer.forgetLastFrame();
    const std::vector<SdlRenderer::Area> areas = renderer.renderChanges(drawList, redraw);
    if (!areas.empty()) {
      window.present(areas);
      if (drawn++ == 0)
        std::cout << "match3: first frame drawn " << FramePacer::steadyNow() - processStarted << " s after start"
                  << std::endl;
    }
    sound.check();
    if (options.seconds && simulated + 1e-9 >= *options.seconds) break;
    pacer.endFrame();
  }
  return drawn;
}
}  // namespace

void registerWindowScenes() { Engine::current().registerScene("Sprites", buildSpritesScene); }

int runWindow(const Options& options) {
#ifdef __GLIBC__
  // Textures live in the heap (the software renderer's surfaces, a software GL driver's copies); large ones
  // are mapped on their own so that their memory goes back to the system when they are dropped (glibc
  // otherwise raises this bound as they come and go).
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
  SdlSession sdl(SdlSession::Video::Display);
  if (!sdl.ok()) {
    std::cerr << "match3: " << sdl.error() << "; try --headless\n";
    return 1;
  }
  Run run(options);
  if (!run.ok) {
    endRun();
    return 2;
  }
  GameWindow window("match3");
  if (!window.ok()) {
    std::cerr << "match3: " << window.error() << "; try --headless\n";
    endRun();
    return 1;
  }
  SdlRenderer renderer(window.renderer());
  const int64_t drawn = runLoop(options, run.engine, window, renderer);
  endRun();
  std::cout << "match3: window closed after " << Time::frameCount << " frames, " << drawn << " of them drawn\n";
  return 0;
}

int runScreenshot(const Options& options) {
  SdlSession sdl(SdlSession::Video::Dummy);
  if (!sdl.ok()) {
    std::cerr << "match3: " << sdl.error() << "\n";
    return 1;
  }
  Run run(options);
  if (!run.ok) {
    endRun();
    return 2;
  }
  OffscreenTarget target(Screen::width, Screen::height);
  SdlRenderer renderer(target.renderer());
  for (double t = 0; t + 1e-9 < options.at && !Application::quitRequested(); t += kFixedStep)
    run.engine.step(kFixedStep);
  renderer.render();
  bool saved = target.ok() && target.savePng(*options.screenshot);
  endRun();
  if (!saved) {
    std::cerr << "match3: could not write " << *options.screenshot << "\n";
    return 1;
  }
  std::cout << "match3: wrote " << *options.screenshot << " at " << Time::time << " s\n";
  return 0;
}

}  // namespace app
