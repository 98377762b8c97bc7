#include "effects/rotateInARect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

rotateInARect::rotateInARect() { expose("Moveit", &rotateInARect::Moveit); }

engine::GameObject* rotateInARect::target() const {
  return Targ >= 0 && Targ < static_cast<int>(poses.size()) ? poses[static_cast<size_t>(Targ)].get() : nullptr;
}

float rotateInARect::distanceToTarget() const {
  engine::GameObject* t = target();
  return t ? engine::Vector3::distance(transform()->localPosition(), t->transform()->localPosition()) : 0.0f;
}

void rotateInARect::start() {
  if (!target()) return;  // a point list that does not reach Targ: no patrol
  // The first leg's pace is the scene's; a scene that left it at 0 gets the pace of every later leg
  // rather than a division by zero.
  const float d = distanceToTarget();
  timeToTake = timeToTake > 0 ? d / timeToTake * speedMultiplyer : d * speedMultiplyer;
  Moveit();
}

void rotateInARect::Moveit() {
  if (engine::GameObject* t = target())
    engine::TweenEngine::moveLocal(gameObject(), t->transform()->localPosition(), timeToTake)
        .setEase(engine::Ease::Linear);
}

void rotateInARect::update() {
  if (!target()) return;
  distance = distanceToTarget();
  if (distance != 0) return;
  Targ = Targ + 1 < static_cast<int>(poses.size()) ? Targ + 1 : 0;
  timeToTake = distanceToTarget() * speedMultiplyer;
  Moveit();
}
