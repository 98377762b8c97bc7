/*
 * A static front that holds no input state of its own except the multi-touch switch. Pushes are
 * queued in the current engine's InputSystem and show up in the polls once its next onFrame has
 * applied them. Without an engine, pushes are dropped and polls give false or empty values.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIRaycast.h"

namespace engine {

namespace {
InputSystem* inputSystem() { return Engine::exists() ? &Engine::current().system<InputSystem>() : nullptr; }

void push(InputSystem::Kind kind, Vector2 screen, KeyCode key = KeyCode::None) {
  if (InputSystem* s = inputSystem()) s->push(kind, screen, key);
}

// False also when the engine has no InputSystem, so polling never needs a check by the caller.
template <class F>
bool ask(F&& f) {
  InputSystem* s = Engine::exists() ? Engine::current().findSystem<InputSystem>() : nullptr;
  return s && f(*s);
}
}  // namespace

void Input::pushPointerDown(Vector2 screen) { push(InputSystem::Kind::PointerDown, screen); }
void Input::pushPointerMove(Vector2 screen) { push(InputSystem::Kind::PointerMove, screen); }
void Input::pushPointerUp(Vector2 screen) { push(InputSystem::Kind::PointerUp, screen); }

// Both events are applied in one frame, so getKeyDown, getKey and getKeyUp are all true during it.
void Input::pushKey(KeyCode key) {
  pushKeyDown(key);
  pushKeyUp(key);
}
void Input::pushText(const std::string& text) {
  if (InputSystem* s = inputSystem()) s->pushText(text);
}
std::string Input::inputString() {
  InputSystem* s = Engine::exists() ? Engine::current().findSystem<InputSystem>() : nullptr;
  return s ? s->typed() : std::string();
}
void Input::pushKeyDown(KeyCode key) { push(InputSystem::Kind::KeyDown, {}, key); }
void Input::pushKeyUp(KeyCode key) { push(InputSystem::Kind::KeyUp, {}, key); }

namespace {
// Lives outside the engine, so it keeps its value when the current engine changes.
bool multiTouch = true;
}
bool Input::multiTouchEnabled() { return multiTouch; }
void Input::setMultiTouchEnabled(bool on) { multiTouch = on; }

bool Input::getMouseButtonDown(int b) { return b == 0 && ask([](auto& s) { return s.buttonDown(); }); }
bool Input::getMouseButton(int b) { return b == 0 && ask([](auto& s) { return s.buttonHeld(); }); }
bool Input::getMouseButtonUp(int b) { return b == 0 && ask([](auto& s) { return s.buttonUp(); }); }

Vector3 Input::mousePosition() {
  Vector2 p;
  // The returned true only satisfies ask; without a system p keeps its default.
  ask([&](auto& s) { p = s.position(); return true; });
  return {p.x, p.y, 0};
}

Vector3 Input::acceleration() {
  Vector3 a;
  ask([&](auto& s) { a = s.acceleration(); return true; });
  return a;
}

void Input::setAcceleration(Vector3 a) {
  if (InputSystem* s = inputSystem()) s->setAcceleration(a);
}

bool Input::getKeyDown(KeyCode k) { return ask([k](auto& s) { return s.keyDown(k); }); }
bool Input::getKey(KeyCode k) { return ask([k](auto& s) { return s.keyHeld(k); }); }
bool Input::getKeyUp(KeyCode k) { return ask([k](auto& s) { return s.keyUp(k); }); }

bool Input::isPointerOverUI() {
  // A press that began on the UI still counts after the pointer slides off it, and then no raycast
  // is needed.
  return ask([](auto& s) { return s.uiPressing() || UIRaycast::hit(s.position()) != nullptr; });
}

}  // namespace engine
