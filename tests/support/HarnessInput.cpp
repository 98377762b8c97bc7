/*
 * Turns test gestures into pointer and key events on the current engine. World points and UI
 * elements are first mapped to screen positions, and the pointer gestures then go through
 * pressScreen, moveScreen and releaseScreen. Each of those pushes its event before stepping, so
 * that the frame can see it.
 */
#include "support/HarnessInput.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace harness {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {
void step(float dt) { engine::Engine::current().step(dt); }
}  // namespace

Vector2 worldToScreen(Vector3 world) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw std::logic_error("harness input: no active camera to map a world point");
  return cam->worldToScreenPoint(world).xy();
}

Vector2 uiToScreen(const engine::GameObject* element) {
  // A null element, one without a UIRect and one outside a canvas all end in the same throw below.
  auto* rect = element ? element->getComponent<engine::UIRect>() : nullptr;
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) throw std::logic_error("harness input: not a UI element under a canvas");
  Vector2 lo, hi;
  rect->canvasRect(lo, hi);
  return canvas->canvasToScreen((lo + hi) * 0.5f);
}

void pressScreen(Vector2 s, float dt) {
  Input::pushPointerDown(s);
  step(dt);
}

void moveScreen(Vector2 s, float dt) {
  Input::pushPointerMove(s);
  step(dt);
}

void releaseScreen(Vector2 s, float dt) {
  Input::pushPointerUp(s);
  step(dt);
}

void dragScreen(Vector2 from, Vector2 to, int steps, float dt) {
  pressScreen(from, dt);
  // Zero or negative counts become one move, which also keeps the division below valid. Five steps
  // from x 0 to 100 move to 20, 40, 60, 80 and 100, so the pointer is already at the end before
  // the release.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) moveScreen(from + (to - from) * (static_cast<float>(i) / steps), dt);
  releaseScreen(to, dt);
}

void press(Vector3 world, float dt) { pressScreen(worldToScreen(world), dt); }
void moveTo(Vector3 world, float dt) { moveScreen(worldToScreen(world), dt); }
void release(Vector3 world, float dt) { releaseScreen(worldToScreen(world), dt); }

void tap(const engine::GameObject* object, float dt) {
  if (!object) throw std::logic_error("harness input: tap on no object");
  // Mapped once, before the press: the release lands on the same spot even if the press frame
  // moves or destroys the object.
  Vector2 s = worldToScreen(object->transform()->position());
  pressScreen(s, dt);
  releaseScreen(s, dt);
}

void clickUI(const engine::GameObject* element, float dt) {
  Vector2 s = uiToScreen(element);
  pressScreen(s, dt);
  releaseScreen(s, dt);
}

void pressBack(float dt) {
  Input::pushKey(engine::KeyCode::Escape);
  step(dt);
}

}  // namespace harness
