#include "engine/input/Collider2D.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Collider2D::takesPart() const { return isActiveAndEnabled() && !gameObject()->isDestroying(); }

Vector2 Collider2D::toLocalUnscaled(Vector2 world) const {
  Vector3 pos = transform()->position();
  // The point is taken on the object's own plane: shapes are flat and z only orders them.
  Vector3 d{world.x - pos.x, world.y - pos.y, 0};
  return (transform()->rotation().inverse() * d).xy();
}

}  // namespace engine
