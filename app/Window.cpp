#include "app/Window.h"

#include <SDL2/SDL.h>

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

constexpr float kFixedStep = 1.0f / 60.0f;
// A longer frame (a stall, a dragged window) counts as this much, so the game does not jump.
constexpr double kLongestFrame = 0.1;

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

struct Run {
  explicit Run(const Options& options) {
    beginRun(options);
    scenes::registerAll(engine);
    registerWindowScenes();
    engine.loadScene(options.scene);
  }
  Engine engine;
};

int runLoop(const Options& options, Engine& engine, GameWindow& window, SdlRenderer& renderer) {
  std::cout << "match3: window open" << std::endl;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  double simulated = 0;
  while (SdlEvents::pump(window.inputLetterbox())) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::clamp((now - last) / frequency, 0.0, kLongestFrame);
    last = now;
    engine.step(static_cast<float>(dt));
    simulated += dt;
    renderer.render();
    SDL_RenderPresent(window.renderer());
    if (options.seconds && simulated + 1e-9 >= *options.seconds) break;
    // Without vsync, about 60 frames a second rather than a busy loop.
    double spent = (SDL_GetPerformanceCounter() - now) / frequency;
    if (!window.vsync() && spent < kFixedStep) SDL_Delay(static_cast<Uint32>((kFixedStep - spent) * 1000));
  }
  return 0;
}
}  // namespace

void registerWindowScenes() { Engine::current().registerScene("Sprites", buildSpritesScene); }

int runWindow(const Options& options) {
  SdlSession sdl(SdlSession::Video::Display);
  if (!sdl.ok()) {
    std::cerr << "match3: " << sdl.error() << "; try --headless\n";
    return 1;
  }
  Run run(options);
  GameWindow window("match3");
  if (!window.ok()) {
    std::cerr << "match3: " << window.error() << "; try --headless\n";
    endRun();
    return 1;
  }
  if (auto mixer = MixerAudioBackend::open()) run.engine.system<AudioSystem>().setBackend(std::move(mixer));
  SdlRenderer renderer(window.renderer());
  int code = runLoop(options, run.engine, window, renderer);
  endRun();
  std::cout << "match3: window closed after " << Time::frameCount << " frames\n";
  return code;
}

int runScreenshot(const Options& options) {
  SdlSession sdl(SdlSession::Video::Dummy);
  if (!sdl.ok()) {
    std::cerr << "match3: " << sdl.error() << "\n";
    return 1;
  }
  Run run(options);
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
