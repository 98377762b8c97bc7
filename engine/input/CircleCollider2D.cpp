/*
 * Tests a world point against the circle in the object's unrotated frame.
 */
#include "engine/input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool CircleCollider2D::overlapPoint(Vector2 world) const {
  Vector2 p = toLocalUnscaled(world);
  Vector3 s = transform()->lossyScale();
  Vector2 d{p.x - offset.x * s.x, p.y - offset.y * s.y};
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  // Comparing squares spares the square root.
  return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace engine
