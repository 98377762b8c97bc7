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

}  // namespace engine
