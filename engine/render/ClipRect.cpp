/*
 * Finds the clip governing an object by walking up its parents, then tests points against that
 * clip's axis-aligned world rectangle, worked out from the transform on each call.
 */
#include "engine/render/ClipRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void ClipRect::worldRect(Vector2& min, Vector2& max) const {
  if (const ClipRect* other = follow.get(); other && other != this) return other->worldRect(min, max);
  const Transform* t = transform();
  const Vector3 s = t->lossyScale();
  const Vector2 c = t->position().xy() + Vector2{offset.x * s.x, offset.y * s.y};
  // A mirrored object has a negative scale, which without fabs would put min above max, so shows
  // would refuse every point; size 4 at scale -0.5 gives half 1.
  const Vector2 half{std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
  min = c - half;
  max = c + half;
}

const ClipRect* ClipRect::of(const GameObject& g) {
  for (const Transform* t = g.transform(); t; t = t->parent())
    if (const ClipRect* c = t->gameObject()->getComponent<ClipRect>()) return c->enabled() ? c : nullptr;
  return nullptr;
}

bool ClipRect::shows(const GameObject& g, Vector2 world) {
  const ClipRect* c = of(g);
  if (!c) return true;
  Vector2 lo, hi;
  c->worldRect(lo, hi);
  return world.x >= lo.x && world.x <= hi.x && world.y >= lo.y && world.y <= hi.y;
}

}  // namespace engine
