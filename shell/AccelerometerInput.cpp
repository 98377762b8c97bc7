#include "shell/AccelerometerInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void AccelerometerInput::update() {
  engine::Transform* t = transform();
  // In the object's own axes: a turned object slides along its own x.
  const engine::Vector3 step{engine::Input::acceleration().x * kSpeed, 0, 0};
  t->setPosition(t->position() + t->rotation() * step);
  engine::Vector3 local = t->localPosition();
  // max before min: limits set the wrong way round pin the object to Min rather than fault.
  local.x = std::max(Min, std::min(local.x, Max));
  t->setLocalPosition(local);
}
