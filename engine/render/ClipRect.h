#pragma once
// A window onto the world: sprites and text meshes under this object are drawn only within its rectangle
// (`size` about the object moved by `offset`, in its local units, scaled with it; not turned), and its colliders take a
// touch only there. A board keeps pieces that fall in from above out of sight until they enter its frame;
// a list that scrolls shows only what stands in its panel. The nearest one above an object is the one that
// counts; a disabled one frees what is under it from the clips above (a figure that stands over a board's
// corner).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class ClipRect : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset;  // of the rectangle's centre from the object, in its local units
  // When set, the rectangle is that clip's: an effect that keeps within a board it is not under.
  Ref<ClipRect> follow;

  // The world rectangle.
  void worldRect(Vector2& min, Vector2& max) const;
  // The nearest clip on the object or above it; null when none, or when that one is disabled.
  static const ClipRect* of(const GameObject& g);
  // The point is inside the nearest clip above the object (always, with none).
  static bool shows(const GameObject& g, Vector2 world);
};

}  // namespace engine
