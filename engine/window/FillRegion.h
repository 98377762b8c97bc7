#pragma once
// The part of a filled UI image that shows (Image::Type::Filled): horizontal and vertical fills cut a
// strip from the chosen side, radial fills sweep an angle about the centre (360), an edge's midpoint (180)
// or a corner (90). Worked out in rectangle units, (0, 0) bottom left to (1, 1) top right.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/window/Mesh.h"

namespace engine {

class FillRegion {
 public:
  using Polygon = std::vector<Vector2>;  // convex, counter-clockwise

  // Disjoint convex pieces whose union is the shown part; empty for an amount of 0, one piece covering the
  // rectangle for 1.
  static std::vector<Polygon> pieces(Image::FillMethod method, int origin, bool clockwise, float amount);

  // The parts of the triangles inside the pieces; the triangles' rectangle is min..max in their own units.
  // Colours and texture coordinates are carried along.
  static Mesh clip(const Mesh& triangles, Vector2 min, Vector2 max, const std::vector<Polygon>& pieces);
};

}  // namespace engine
