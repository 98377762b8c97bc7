#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::push(Kind kind, Vector2 screen, KeyCode key) { queue_.push_back({kind, screen, key, {}}); }

void InputSystem::onFrame() {
  buttonDown_ = buttonUp_ = false;
  keysDown_.reset();
  keysUp_.reset();
  typed_.clear();
  // Hooks may push more events; those wait for the next frame.
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) apply(e);
}

void InputSystem::apply(const Event& e) {
  switch (e.kind) {
    case Kind::PointerDown: return pointerDown(e.screen);
    case Kind::PointerMove: return pointerMove(e.screen);
    case Kind::PointerUp: return pointerUp(e.screen);
    case Kind::KeyDown:
      if (!known(e.key)) return;
      if (!keysHeld_.test(index(e.key))) keysDown_.set(index(e.key));
      keysHeld_.set(index(e.key));
      return;
    case Kind::Text:
      typed_ += e.text;
      return;
    case Kind::KeyUp:
      if (!known(e.key)) return;
      if (keysHeld_.test(index(e.key))) keysUp_.set(index(e.key));
      keysHeld_.reset(index(e.key));
      return;
  }
}

void InputSystem::pointerDown(Vector2 screen) {
  // One pointer: a second press while held is only a move.
  if (held_) return pointerMove(screen);
  held_ = buttonDown_ = true;
  position_ = screen;
  if (!ui_.press(screen)) world_.press(screen);
}

void InputSystem::pointerMove(Vector2 screen) {
  position_ = screen;
  // Touch screens have no hover: moves count only while pressed.
  if (!held_) return;
  if (ui_.pressing())
    ui_.move(screen);
  else
    world_.move(screen);
}

void InputSystem::pointerUp(Vector2 screen) {
  if (!held_) {
    position_ = screen;
    return;
  }
  // A release elsewhere than the last point moved there first.
  if (!(screen == position_)) pointerMove(screen);
  held_ = false;
  buttonUp_ = true;
  if (ui_.pressing())
    ui_.release(screen);
  else
    world_.release(screen);
}

}  // namespace engine
