#pragma once
// Input helpers for tests, on the current engine: each pushes its event(s) and runs a frame per event
// through engine::Engine::current().step(dt), so the event has been handled when the call returns.
// World points go through the main camera; the helpers throw std::logic_error when there is none.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace harness {

constexpr float kInputStep = 0.02f;

// A world point on the screen through the main camera.
engine::Vector2 worldToScreen(engine::Vector3 world);
// The centre of a UI element on the screen.
engine::Vector2 uiToScreen(const engine::GameObject* element);

void press(engine::Vector3 world, float dt = kInputStep);
void moveTo(engine::Vector3 world, float dt = kInputStep);
void release(engine::Vector3 world, float dt = kInputStep);
// Press and release at the object's world position, a frame each.
void tap(const engine::GameObject* object, float dt = kInputStep);

void pressScreen(engine::Vector2 screen, float dt = kInputStep);
void moveScreen(engine::Vector2 screen, float dt = kInputStep);
void releaseScreen(engine::Vector2 screen, float dt = kInputStep);
// Press at `from`, move in `steps` even steps to `to` (a frame each), release there.
void dragScreen(engine::Vector2 from, engine::Vector2 to, int steps = 5, float dt = kInputStep);

// Press and release at the centre of a UI element.
void clickUI(const engine::GameObject* element, float dt = kInputStep);
// The back key (Escape), pressed and let go in one frame.
void pressBack(float dt = kInputStep);

}  // namespace harness
