#pragma once
// The world shape of a 2D collider for overlap tests: a circle, or the axis-aligned box around a (possibly
// turned) box collider. Turned boxes are taken by their bounding box: contacts are triggers only, so the
// slack at the corners is harmless.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vector2 centre;
  Vector2 halfSize;  // box
  float radius = 0;  // circle

  // The shape of a box or circle collider where its object stands now; empty for other collider kinds.
  static std::optional<ColliderShape> of(const Collider2D& collider);
  static ColliderShape box(Vector2 centre, Vector2 halfSize);
  static ColliderShape circle(Vector2 centre, float radius);

  // Touching edges count as overlapping, as the colliders' point test counts edges as inside.
  bool overlaps(const ColliderShape& other) const;
};

}  // namespace engine
