#pragma once
// A 2D trigger that catches the bodies entering it: stops them dead and, unless it is a top trigger, gives
// them an upward push of applyForceValue (a force spread over the next physics step, not an impulse).
// Needs a trigger collider (isTrigger) on its object; the entering colliders need a Rigidbody2D.
#include "engine/core/Component.h"

class targetObjCollisionCheck : public engine::Component {
 public:
  float applyForceValue = 10;
  // Only stops the bodies; pushes none.
  bool topCollider = false;

  void onTriggerEnter2D(engine::Collider2D* other) override;
};
