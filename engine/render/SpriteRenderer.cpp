#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

bool Bounds::contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector2 SpriteRenderer::localSize() const {
  if (sprite.empty()) return {};
  return size == Vector2{} ? Vector2{1, 1} : size;
}

Bounds SpriteRenderer::bounds() const {
  const Transform* t = transform();
  Vector3 centre = t->position();
  Vector2 half = localSize() * 0.5f;
  if (half == Vector2{}) return {centre, {}};
  // The box of the four rotated corners, so a turned sprite is still covered.
  Vector3 s = t->lossyScale();
  // Most sprites never turn: their corners need no rotating.
  const Quaternion r = t->rotation();
  const bool upright = r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1;
  Vector3 lo = centre, hi = centre;
  for (float cx : {-half.x, half.x})
    for (float cy : {-half.y, half.y}) {
      const Vector3 corner{cx * s.x, cy * s.y, 0};
      Vector3 p = centre + (upright ? corner : r * corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
