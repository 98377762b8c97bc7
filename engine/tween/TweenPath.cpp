/*
 * Turns a list of points into a chain of straight pieces with the running distance at each joint.
 * The constructor does this once; pointAt() then maps progress to distance, so equal steps of
 * progress cover equal lengths however unevenly the points are spaced.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {
namespace {
// Samples a curve segment is cut into to measure its length; plenty for UI-sized paths.
constexpr int kSamplesPerSegment = 16;
}  // namespace

TweenPath::TweenPath(std::vector<Vector3> points, PathMode mode) : points_(std::move(points)) {
  if (points_.empty()) return;
  // With two points the curve would be a straight line anyway, so the points serve as samples.
  if (mode == PathMode::Linear || points_.size() < 3) {
    samples_ = points_;
  } else {
    for (size_t s = 0; s + 1 < points_.size(); ++s)
      for (int i = 0; i < kSamplesPerSegment; ++i) samples_.push_back(curvePoint(s, float(i) / kSamplesPerSegment));
    // Each segment stops short of its end, which the next one supplies; the last has no successor.
    // Three points give 2 * 16 + 1 = 33 samples.
    samples_.push_back(points_.back());
  }
  lengths_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i)
    lengths_.push_back(lengths_.back() + Vector3::distance(samples_[i - 1], samples_[i]));
}

// Catmull-Rom through the points, with mirrored end points so the curve starts and ends on the path.
Vector3 TweenPath::curvePoint(size_t segment, float u) const {
  const size_t last = points_.size() - 1;
  const Vector3 p1 = points_[segment], p2 = points_[segment + 1];
  const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
  const Vector3 p3 = segment + 1 < last ? points_[segment + 2] : p2 * 2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vector3 TweenPath::pointAt(float progress) const {
  if (samples_.empty()) return {};
  if (progress >= 1 || samples_.size() == 1) return samples_.back();
  if (progress <= 0) return samples_.front();
  const float target = progress * length();
  // Finds the first joint beyond the target. With distances 0, 3, 10 and progress 0.5 the target
  // is 5, so i is 2 and u is 2/7.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
  // Reached when no joint lies beyond the target, as when all points coincide and the length is 0.
  if (i >= samples_.size()) return samples_.back();
  const float span = lengths_[i] - lengths_[i - 1];
  const float u = span > 0 ? (target - lengths_[i - 1]) / span : 0;
  return Vector3::lerpUnclamped(samples_[i - 1], samples_[i], u);
}

}  // namespace engine
