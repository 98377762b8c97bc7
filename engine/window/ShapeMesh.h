#pragma once
// Turns a sprite table shape into triangles: the outline as a band along the edge, the fill inside it, so
// a faded shape shows no overlap.
#include <vector>

#include "engine/window/Mesh.h"
#include "engine/window/SpriteTable.h"

namespace engine {

class ShapeMesh {
 public:
  // Appends the shape of `style` filling the rectangle min..max (local units, y up), its colours times
  // `tint`. `pixelsPerUnit` sets how finely curves are cut. Parts with no alpha are left out.
  static void build(const SpriteStyle& style, Vector2 min, Vector2 max, Color tint, float pixelsPerUnit, Mesh& out);

  // The edge of a shape filling a w x h box centred on (0, 0), counter-clockwise, cut into about `segments`
  // pieces per full turn of a curve; `centre` receives a point from which the whole edge is visible.
  static std::vector<Vector2> outline(SpriteShape shape, float w, float h, float corner, int segments,
                                      Vector2& centre);
};

}  // namespace engine
