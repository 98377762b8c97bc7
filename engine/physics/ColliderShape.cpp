/*
 * Turns colliders into plain world-space boxes and circles and tests pairs of them for overlap.
 * of() picks the builder by the collider's type, reading its transform at that moment, so a shape
 * does not follow later moves. overlaps() then needs only the stored numbers and chooses one of
 * three tests by the two kinds.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"

namespace engine {

namespace {

// Boxes meet when the centres are no further apart on both axes than the half sizes together. Half
// widths 1 and 2 with centres 3 apart just touch, which counts.
bool boxBox(const ColliderShape& a, const ColliderShape& b) {
  return std::fabs(a.centre.x - b.centre.x) <= a.halfSize.x + b.halfSize.x &&
         std::fabs(a.centre.y - b.centre.y) <= a.halfSize.y + b.halfSize.y;
}

// Compares squared distances, which spares a square root and gives the same answer for radii that
// are not negative.
bool circleCircle(const ColliderShape& a, const ColliderShape& b) {
  Vector2 d = a.centre - b.centre;
  float r = a.radius + b.radius;
  return d.x * d.x + d.y * d.y <= r * r;
}

// A centre inside the box is its own nearest point, so the distance is 0 and they overlap. For a
// box at the origin with half size 1 by 1 and a circle at (2, 1.5), the nearest point is (1, 1)
// and the squared distance 1.25: radius 1 misses, radius 1.2 hits. The half size must not be
// negative, as clamp needs ordered bounds.
bool boxCircle(const ColliderShape& box, const ColliderShape& c) {
  // The box's point nearest the centre of the circle.
  float nx = std::clamp(c.centre.x, box.centre.x - box.halfSize.x, box.centre.x + box.halfSize.x);
  float ny = std::clamp(c.centre.y, box.centre.y - box.halfSize.y, box.centre.y + box.halfSize.y);
  float dx = c.centre.x - nx, dy = c.centre.y - ny;
  return dx * dx + dy * dy <= c.radius * c.radius;
}

// Where the collider's offset lies in the world: scaled with the object, turned with it.
Vector2 worldCentre(const Collider2D& c, Vector3 scale) {
  const Transform* t = c.transform();
  Vector3 local{c.offset.x * scale.x, c.offset.y * scale.y, 0};
  return (t->position() + t->rotation() * local).xy();
}

// A 2 by 1 box at scale 1, turned 90 degrees, has half-axes (0, 1) and (-0.5, 0), which gives a
// half size of (0.5, 1).
ColliderShape boxShape(const BoxCollider2D& b) {
  const Transform* t = b.transform();
  Vector3 s = t->lossyScale();
  float hw = b.size.x * std::fabs(s.x) * 0.5f, hh = b.size.y * std::fabs(s.y) * 0.5f;
  Quaternion r = t->rotation();
  // The bounding box of the turned rectangle: the extents of its two half-axes.
  Vector3 ax = r * Vector3{hw, 0, 0}, ay = r * Vector3{0, hh, 0};
  return ColliderShape::box(worldCentre(b, s), {std::fabs(ax.x) + std::fabs(ay.x), std::fabs(ax.y) + std::fabs(ay.y)});
}

// An uneven scale keeps the circle round by taking the larger axis: radius 0.5 at scale (2, -3)
// becomes 1.5.
ColliderShape circleShape(const CircleCollider2D& c) {
  Vector3 s = c.transform()->lossyScale();
  return ColliderShape::circle(worldCentre(c, s), c.radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace

ColliderShape ColliderShape::box(Vector2 centre, Vector2 halfSize) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.centre = centre;
  s.halfSize = halfSize;
  return s;
}

ColliderShape ColliderShape::circle(Vector2 centre, float radius) {
  ColliderShape s;
  s.kind = Kind::Circle;
  s.centre = centre;
  s.radius = radius;
  return s;
}

std::optional<ColliderShape> ColliderShape::of(const Collider2D& collider) {
  if (auto* b = dynamic_cast<const BoxCollider2D*>(&collider)) return boxShape(*b);
  if (auto* c = dynamic_cast<const CircleCollider2D*>(&collider)) return circleShape(*c);
  return std::nullopt;
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
  if (kind == Kind::Box && other.kind == Kind::Box) return boxBox(*this, other);
  if (kind == Kind::Circle && other.kind == Kind::Circle) return circleCircle(*this, other);
  // The kinds differ here, so the arguments are ordered to put the box first.
  return kind == Kind::Box ? boxCircle(*this, other) : boxCircle(other, *this);
}

}  // namespace engine
