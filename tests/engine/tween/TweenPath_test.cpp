#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TweenPath, LinearGoesByLengthNotByPointCount) {
  // Lengths 1 and 3: a quarter of the way is the corner.
  TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathMode::Linear);
  EXPECT_FLOAT_EQ(path.length(), 4);
  expectNear(path.pointAt(0.25f), {1, 0, 0});
  expectNear(path.pointAt(0.5f), {1, 1, 0});
  EXPECT_EQ(path.pointAt(0), Vector3(0, 0, 0));
  EXPECT_EQ(path.pointAt(1), Vector3(1, 3, 0));
}

TEST(TweenPath, CurvePassesThroughEveryPointAndEndsExactly) {
  TweenPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathMode::Curve);
  // Symmetric, so the middle point is half the length along.
  expectNear(path.pointAt(0.5f), {1, 1, 0}, 1e-3f);
  EXPECT_EQ(path.pointAt(1), Vector3(2, 0, 0));
  // It bends: a quarter along lies above the straight leg y = x, heading for the top with a level tangent.
  const Vector3 quarter = path.pointAt(0.25f);
  EXPECT_GT(quarter.y, quarter.x + 1e-3f);
}

TEST(TweenPath, CurveMovesAtAnEvenSpeed) {
  TweenPath path({{0, 0, 0}, {0.2f, 1, 0}, {4, 1, 0}, {4, 5, 0}}, PathMode::Curve);
  float shortest = 1e9f, longest = 0;
  Vector3 last = path.pointAt(0);
  for (int i = 1; i <= 50; ++i) {
    Vector3 p = path.pointAt(i / 50.0f);
    float d = Vector3::distance(last, p);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    last = p;
  }
  EXPECT_LT(longest / shortest, 1.1f);
}

TEST(TweenPath, DegeneratePaths) {
  EXPECT_EQ(TweenPath({{3, 4, 5}}, PathMode::Curve).pointAt(0.5f), Vector3(3, 4, 5));
  EXPECT_TRUE(TweenPath({}, PathMode::Linear).empty());
  EXPECT_EQ(TweenPath({{1, 1, 1}, {1, 1, 1}}, PathMode::Linear).pointAt(0.3f), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace engine
