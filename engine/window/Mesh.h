#pragma once
// Triangles in an item's local units, before they are placed in the window: every three vertices make one.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vector2 position;
  Color color;
  Vector2 uv;  // texture coordinates (0..1, v down); unused by untextured shapes
};

using Mesh = std::vector<MeshVertex>;

// Local units to output pixels: the origin plus x along one axis and y along the other.
struct Placement {
  Vector2 origin, ax, ay;
  Vector2 apply(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
  float pixelsPerUnit() const { return ax.magnitude(); }
};

}  // namespace engine
