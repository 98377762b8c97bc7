#pragma once
// A 2D physics body: the Physics2DSystem moves its object by its velocity each frame, under gravity and the
// forces added to it. There is no collision response: bodies only report trigger contacts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode2D {
  Force,    // spread over the next step: velocity += force / mass × deltaTime
  Impulse,  // at once: velocity += force / mass
};

class Rigidbody2D : public Component {
 public:
  // World units per second.
  Vector2 velocity;
  // Multiplies the system's gravity for this body.
  float gravityScale = 1;
  // At most a tiny positive value is used, so a zero mass never divides by zero.
  float mass = 1;
  // Moved by its velocity only: no gravity, and forces are ignored.
  bool isKinematic = false;
  // Off: neither moved nor in contacts, as if the body were not there.
  bool simulated = true;

  void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // The force gathered for the next step.
  Vector2 pendingForce() const { return force_; }
  // Takes part in the simulation: simulated, enabled, on an active object that is not being destroyed.
  bool takesPart() const;
  float effectiveMass() const;

  // One step of dt seconds (semi-implicit Euler): the velocity first, then the position; clears the force.
  void step(float dt, Vector2 gravity);

  void awake() override;

 private:
  Vector2 force_;
};

}  // namespace engine
