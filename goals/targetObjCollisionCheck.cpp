#include "goals/targetObjCollisionCheck.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void targetObjCollisionCheck::onTriggerEnter2D(engine::Collider2D* other) {
  // A collider without a body of its own (a static one meeting a moving trigger) has nothing to stop.
  auto* body = other ? other->gameObject()->getComponentInParent<engine::Rigidbody2D>() : nullptr;
  if (!body) return;
  body->velocity = {0, 0};
  if (!topCollider) body->addForce({0, applyForceValue}, engine::ForceMode2D::Force);
}
