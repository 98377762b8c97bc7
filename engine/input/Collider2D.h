#pragma once
// Base of the 2D shapes that catch pointer events for their object (onMouseDown and the rest). Only
// enabled colliders on active objects take part.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
 public:
  // Centre of the shape in the object's local space (scaled with the object).
  Vector2 offset;
  // Depth of the shape in the object's local space (scaled with the object): a shape set deeper than its
  // object loses a touch to the shapes in front of that depth.
  float depth = 0;
  // A trigger reports bodies that overlap it (onTriggerEnter2D/Exit2D) and blocks nothing.
  bool isTrigger = false;

  // The world point lies inside the shape (edges count as inside).
  virtual bool overlapPoint(Vector2 world) const = 0;
  // Enabled, on an active object that is not being destroyed.
  bool takesPart() const;

 protected:
  // The world point in the object's unrotated, unscaled frame, relative to its position.
  Vector2 toLocalUnscaled(Vector2 world) const;
};

}  // namespace engine
