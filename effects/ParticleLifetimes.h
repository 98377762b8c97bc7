#pragma once
// Scripts on effect objects that end them after their time, spawn bursts of effect copies, switch a dust
// emitter on when something passes, and keep effects turning or drifting. Per-frame amounts are per frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

// Ends its particle effect once the effect's particles are all gone: back to the pool "Particles" when the
// board pools, else destroyed. Every enabling gives a fresh lifetime.
class Lifespan : public engine::Component {
 public:
  // Start lifetime + duration of the object's particle system; 0 without one.
  static float lifetimeOf(const engine::GameObject* g);
  // Game time at which this enabling ends (or ended).
  double endsAt = 0;

  void onEnable() override;

 private:
  engine::Routine end(float life);
};

// Ends its object when the effect's animator reaches the state "Complete".
class SR_LifeSpan : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;

  SR_LifeSpan();
  void stopAnim();

  void awake() override;
  void onEnable() override;
  void update() override;
};

// Destroys its object destroyTime seconds after it was made.
class SM_destroyThisTimed_00201 : public engine::Component {
 public:
  float destroyTime = 5;
  void start() override;
};

class destroyThisTimed_00201 : public engine::Component {
 public:
  float destroyTime = 5;
  void start() override;
};

// Makes Num copies of its templates, one every 0.5 s, each at its template's place, once per life.
class EffectInstance : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Effects = std::vector<engine::Ref<engine::GameObject>>(4);
  std::vector<engine::Vector3> posi = std::vector<engine::Vector3>(4);
  std::vector<engine::Vector3> rot = std::vector<engine::Vector3>(4);
  int Num = 50;

  void start() override;

 protected:
  // Records the templates' places, then spawns while Num lasts, drawing the template from 0..slots-1.
  engine::Routine burst(int slots);
};

// The spin wheel's burst: four copies from the first three templates, on every enabling.
class EffectInstanceSpinwheel : public EffectInstance {
 public:
  EffectInstanceSpinwheel() { Num = 4; }
  void start() override {}
  void onEnable() override;
};

// Dust and leaves fly for 3 s whenever a collider enters its trigger.
class Dust : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> leaf;

  Dust();
  engine::Routine DustShow();

  void onTriggerEnter2D(engine::Collider2D* other) override;
};

// One random turn about its own axes when made.
class SM_randomRotation_00201 : public engine::Component {
 public:
  float rotationMaxX = 0, rotationMaxY = 360, rotationMaxZ = 0;
  void start() override;
};

// Drifts speed units a frame along its own negative z.
class ParticleMove : public engine::Component {
 public:
  float speed = 0.1f;
  void update() override;
};

enum class Direction : int { X, Y, Z, XY, YZ, XZ, XYZ };

// Turns Speed (or 8) degrees a frame about the axes of its direction.
class RotateRound : public engine::Component {
 public:
  bool isEnable = false;
  int Speed = 8;
  bool IsCustomSpeed = false;
  Direction direction = Direction::Z;

  // The turn of one frame.
  engine::Vector3 perFrame() const;

  void onEnable() override { isEnable = true; }
  void onDisable() override { isEnable = false; }
  void update() override;
};
