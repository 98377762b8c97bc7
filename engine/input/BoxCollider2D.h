#pragma once
// A rectangle of `size` around `offset`, both scaled by the object's lossy scale and turned with it.
#include "engine/input/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  bool overlapPoint(Vector2 world) const override;
};

}  // namespace engine
