#pragma once
// The least 2D physics the game needs: bodies (Rigidbody2D) move under gravity and forces, and trigger
// colliders report the colliders that enter and leave them. No collision response.
//
// Runs in Phase::Input each frame, before start and update, so a body's move and its trigger calls land
// before the frame's game code, as a fixed physics step would. Each frame:
//   1. every body that takes part steps by Time::deltaTime (none while the time scale is 0);
//   2. the overlaps of pairs of colliders are found where at least one is a trigger and at least one
//      belongs to a body (on its object or a parent; two colliders of the same body never meet);
//   3. pairs that stopped overlapping, or whose collider stopped taking part (disabled, inactive, being
//      destroyed, body not simulated), get onTriggerExit2D; new pairs get onTriggerEnter2D. Each side's
//      enabled components hear it with the other side's collider. A pair whose collider was destroyed
//      ends without a call.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class Collider2D;
class Component;

class Physics2DSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  static Physics2DSystem& instance() { return Engine::current().system<Physics2DSystem>(); }

  // World units per second squared, scaled by each body's gravityScale.
  Vector2 gravity{0, -9.81f};

  void onFrame() override;

  // The two colliders are in a trigger contact now.
  bool touching(const Collider2D* a, const Collider2D* b) const;
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    Ref<Collider2D> a, b;
    std::pair<int64_t, int64_t> key;  // instance ids, smaller first
  };
  using Hook = void (Component::*)(Collider2D*);

  void stepBodies(float dt);
  std::vector<Contact> findContacts() const;
  void updateContacts();
  static void send(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Hook hook);

  std::vector<Contact> contacts_;
};

}  // namespace engine
