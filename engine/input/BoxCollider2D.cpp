/*
 * Tests a world point against the rectangle in the object's unrotated frame, where plain axis
 * comparisons suffice.
 */
#include "engine/input/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool BoxCollider2D::overlapPoint(Vector2 world) const {
  Vector2 p = toLocalUnscaled(world);
  Vector3 s = transform()->lossyScale();
  float cx = offset.x * s.x, cy = offset.y * s.y;
  // A mirrored object has negative scale; half extents must stay positive.
  float hw = size.x * std::fabs(s.x) * 0.5f, hh = size.y * std::fabs(s.y) * 0.5f;
  return std::fabs(p.x - cx) <= hw && std::fabs(p.y - cy) <= hh;
}

}  // namespace engine
