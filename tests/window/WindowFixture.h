#pragma once
// A fresh engine drawing off-screen: SDL on its dummy video driver, the software renderer into a 360 x 640
// surface (half the 720 x 1280 screen) that shapes are blended onto directly, a main camera at the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "support/Harness.h"

namespace engine::testing {

using Pixel = OffscreenTarget::Pixel;

inline Pixel pixelOf(Color c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(mathf::clamp01(v) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), 255};
}

inline bool near(Pixel a, Pixel b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(Pixel p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

class WindowFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360, kHeight = 640;

  WindowFixture() : WindowFixture(kWidth, kHeight) {}
  WindowFixture(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl = std::make_unique<SdlSession>(SdlSession::Video::Dummy);
    target = std::make_unique<OffscreenTarget>(width, height);
    // Shapes blended straight onto the target's pixels, as in the window.
    renderer = std::make_unique<SdlRenderer>(target->renderer(), SpriteTable::builtIn(), target->surface());
    GameObject* c = GameObject::create("Main Camera");
    c->tag = "MainCamera";
    c->transform()->setPosition({0, 0, -10});
    camera = c->addComponent<Camera>();
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  }
  ~WindowFixture() override {
    renderer.reset();
    target.reset();
    Screen::reset();
  }

  void SetUp() override {
    ASSERT_TRUE(sdl->ok()) << sdl->error();
    ASSERT_TRUE(target->ok());
  }

  SpriteRenderer* sprite(const std::string& name, const std::string& spriteName, Vector3 at, Vector3 scale = {1, 1, 1}) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(at);
    g->transform()->setLocalScale(scale);
    auto* s = g->addComponent<SpriteRenderer>();
    s->sprite = spriteName;
    return s;
  }

  // One frame of the engine, then the draw.
  void draw() {
    h.frames(1);
    renderer->render();
  }

  // The output pixel under a world point, or under a screen point.
  Vector2 windowOfWorld(Vector3 world) const {
    const SdlRenderer* r = drawnBy ? drawnBy : renderer.get();
    return r->letterbox().toWindow(camera->worldToScreenPoint(world).xy());
  }
  Pixel atWindow(Vector2 w) const { return target->pixel(static_cast<int>(w.x), static_cast<int>(w.y)); }
  Pixel atWorld(Vector3 world) const { return atWindow(windowOfWorld(world)); }
  Pixel background() const { return pixelOf(camera->backgroundColor); }

  harness::Harness h;
  std::unique_ptr<SdlSession> sdl;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<SdlRenderer> renderer;
  Camera* camera = nullptr;
  // The renderer whose letterbox maps points, when a test draws with its own.
  const SdlRenderer* drawnBy = nullptr;
};

}  // namespace engine::testing
