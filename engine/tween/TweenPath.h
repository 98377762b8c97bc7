#pragma once
// A path of points for a move tween: straight segments, or a smooth curve through every point. Progress
// along it goes by length, so the speed is even whatever the spacing of the points.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathMode : unsigned char { Linear, Curve };

class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::vector<Vector3> points, PathMode mode);

  // The point at a fraction of the length; the first point at 0 and exactly the last at 1.
  Vector3 pointAt(float progress) const;
  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  bool empty() const { return points_.empty(); }

 private:
  Vector3 curvePoint(size_t segment, float u) const;

  std::vector<Vector3> points_;
  // Samples along the path (the points themselves for straight segments) and the length up to each.
  std::vector<Vector3> samples_;
  std::vector<float> lengths_;
};

}  // namespace engine
