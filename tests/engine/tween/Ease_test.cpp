/*
 * Pins the easing functions down by value, shape and name. A table gives the middle value of the
 * eases from Linear to Spring, and further tests check mirroring, overshoot, clamping outside 0 to
 * 1 and the lookup by name. Several loops cast the integers from 0 to Ease::Spring, so they rely
 * on the enumerators being contiguous with Spring as the last.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  // Expected value at t = 0.5. An in curve and its out curve add up to 1 here, as with 0.125 and
  // 0.875 for the cubics, and the in-out curves cross at 0.5.
  float atHalf;
};

// Known values of each family x direction at the middle; every curve starts at 0 and ends at 1.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},
    {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},   {Ease::InOutSine, 0.5f},
    {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},   {Ease::InOutCirc, 0.5f},
    {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
    {Ease::Spring, 1.0f},
};

TEST(Ease, FamilyByDirectionTableAtStartMiddleAndEnd) {
  // The count comes from the last enumerator, so an ease inserted before Spring without a row in
  // the table stops the build.
  static_assert(std::size(kCases) == static_cast<size_t>(Ease::Spring) + 1, "every ease has a case");
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(easeName(c.ease));
    // The ends are compared exactly, while the middle gets a tolerance, because a finished tween
    // has to stand on its target and not merely near it.
    EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
  }
}

TEST(Ease, OutCurvesMirrorTheirInCurves) {
  for (float t : {0.1f, 0.3f, 0.8f}) {
    // Out at t equals 1 minus in at 1 - t. For the cubic at 0.3 that is 1 - 0.7 * 0.7 * 0.7 =
    // 0.657.
    EXPECT_NEAR(evaluateEase(Ease::OutCubic, t), 1 - evaluateEase(Ease::InCubic, 1 - t), 1e-6f);
    EXPECT_NEAR(evaluateEase(Ease::OutBounce, t), 1 - evaluateEase(Ease::InBounce, 1 - t), 1e-6f);
  }
}

// Samples 1001 evenly spaced points, both ends included, and returns the highest or lowest value
// seen. The start value of best lies far outside what a curve returns, so the first sample
// replaces it.
float extreme(Ease e, bool highest) {
  float best = highest ? -1e9f : 1e9f;
  for (int i = 0; i <= 1000; ++i) {
    float v = evaluateEase(e, i / 1000.0f);
    best = highest ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

TEST(Ease, OvershootingCurvesLeaveTheRangeAndBounceDoesNot) {
  EXPECT_LT(extreme(Ease::InBack, false), -0.05f);
  EXPECT_GT(extreme(Ease::OutBack, true), 1.05f);
  EXPECT_GT(extreme(Ease::OutElastic, true), 1.05f);
  EXPECT_GT(extreme(Ease::Spring, true), 1.05f);
  EXPECT_LE(extreme(Ease::OutBounce, true), 1.0f);
  EXPECT_GE(extreme(Ease::OutBounce, false), 0.0f);
  // Bounce out touches 1 at each landing before the last.
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
}

TEST(Ease, OutsideTheUnitRangeIsPinned) {
  EXPECT_EQ(evaluateEase(Ease::OutElastic, -0.5f), 0.0f);
  EXPECT_EQ(evaluateEase(Ease::InBack, 1.5f), 1.0f);
  // The curve a tween looks up once pins its ends as well, whatever the ease.
  for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
    const auto ease = static_cast<Ease>(e);
    SCOPED_TRACE(easeName(ease));
    const EaseCurve curve = easeCurve(ease);
    ASSERT_NE(curve, nullptr);
    // The inputs just outside the range, such as -1e-6, stand for the rounding error that elapsed
    // time divided by duration can leave.
    for (float below : {-0.5f, -1e-6f, 0.0f}) EXPECT_EQ(curve(below), 0.0f);
    for (float above : {1.0f, 1.000001f, 1.5f}) EXPECT_EQ(curve(above), 1.0f);
    EXPECT_EQ(curve(0.3f), evaluateEase(ease, 0.3f));
  }
}

TEST(Ease, NamesRoundTripAndAcceptTheCallersSpelling) {
  for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_EQ(easeFromName(easeName(ease)), ease) << easeName(ease);
  }
  EXPECT_EQ(easeName(Ease::OutExpo), "easeOutExpo");
  EXPECT_EQ(easeFromName("easeOutExpo"), Ease::OutExpo);
  // Lookup ignores case and does not need the "ease" prefix; an unknown or empty name gives
  // nullopt instead of a default ease.
  EXPECT_EQ(easeFromName("EASEINOUTBACK"), Ease::InOutBack);
  EXPECT_EQ(easeFromName("outBounce"), Ease::OutBounce);
  EXPECT_EQ(easeFromName("linear"), Ease::Linear);
  EXPECT_EQ(easeFromName("spring"), Ease::Spring);
  EXPECT_EQ(easeFromName("easeSideways"), std::nullopt);
  EXPECT_EQ(easeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
