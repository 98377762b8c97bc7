/*
 * Feeds the button edges and pointer height to the shared drag step every frame, then lowers the
 * local y by the offset it returns.
 */
#include "level_map/ChallengeModeCam.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void ChallengeModeCam::update() {
  dragStep(engine::Input::getMouseButtonDown(0), engine::Input::getMouseButtonUp(0), engine::Input::mousePosition().y);
}

void ChallengeModeCam::dragStep(bool down, bool up, float pointerY) {
  const float offset = dragInertia::step(drag, down, up, pointerY);
  engine::Transform* t = transform();
  engine::Vector3 p = t->localPosition();
  p.y -= offset;
  // Touching a limit also resets x to kColumnX; between the limits x is left alone.
  if (p.y <= MinVal) p = {kColumnX, MinVal, p.z};
  if (p.y >= MaxVal) p = {kColumnX, MaxVal, p.z};
  t->setLocalPosition(p);
}
