/*
 * Keeps a body's velocity and pending force, and turns them into movement of its transform once
 * per step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2DSystem.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-4f;
}

void Rigidbody2D::awake() {
  // The system runs only in scenes that have bodies.
  Engine::current().system<Physics2DSystem>();
}

// A mass of zero or below counts as kMinMass, so the divisions stay finite.
float Rigidbody2D::effectiveMass() const { return std::max(mass, kMinMass); }

bool Rigidbody2D::takesPart() const {
  return simulated && isActiveAndEnabled() && !gameObject()->isDestroying();
}

// An impulse changes the velocity at once; a force waits for the next step and is spread over its
// dt.
void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
  if (isKinematic) return;
  if (mode == ForceMode2D::Impulse)
    velocity = velocity + force * (1 / effectiveMass());
  else
    force_ = force_ + force;
}

void Rigidbody2D::step(float dt, Vector2 gravity) {
  // Velocity changes before position: from rest, gravity -9.81 at scale 1 and dt 0.02 give
  // -0.1962, then a move of -0.003924.
  if (!isKinematic) velocity = velocity + (gravity * gravityScale + force_ * (1 / effectiveMass())) * dt;
  force_ = {};
  if (velocity == Vector2{}) return;
  Transform* t = transform();
  Vector3 p = t->position();
  t->setPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}

}  // namespace engine
