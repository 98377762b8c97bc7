/*
 * Scrolls an object along y around two bounds, and separately tweens an object and its pointer to
 * a given spot.
 */
#include "level_map/Orlet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

void Orlet::update() { scrollStep(0, 0, engine::Time::deltaTime); }

void Orlet::scrollStep(float axis, float touchDeltaY, float dt) {
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  // Bounds apply before this frame's movement: from 11, a touch of 2 gives 11.1, and the next call
  // starts from 11 again.
  if (p.y <= kLow) p.y = kLow;
  if (p.y >= kHigh) p.y = kHigh;
  p.y += axis * 10 * dt + touchDeltaY * speed;
  t->setPosition(p);
}

void Move_Lspointer::MoveCam(float xx, float yy) {
  engine::TweenEngine::moveY(gameObject(), yy, 1);
  if (engine::GameObject* p = pointer.get()) engine::TweenEngine::move(p, {xx, yy, p->transform()->position().z}, 1).setAxes(true, true, false);
}
