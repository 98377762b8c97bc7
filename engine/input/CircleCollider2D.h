#pragma once
// A circle of `radius` around `offset`; the radius scales with the larger of the object's x and y scale.
#include "engine/input/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool overlapPoint(Vector2 world) const override;
};

}  // namespace engine
