// What each kind of tween drives: colours and fades, volume, punches, shakes, paths, "from" and relative tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"
#include "tests/engine/tween/TweenTestParts.h"

namespace engine {
namespace {

using harness::Harness;
using tweentest::makeAt;
using tweentest::TestAudio;
using tweentest::TestSprite;

// Gives each test its own Harness and registers the test components, so that fades and volume
// tweens can find them. Tests that need a chosen seed or a new Harness for each case use plain
// TEST suites and build their own.
class TweenKinds : public ::testing::Test {
 protected:
  void SetUp() override { tweentest::registerTestParts(); }
  Harness h;
};

// One fade drives both colours on the object, each from its own start: at the middle of the ease
// the graphic is halfway from 1 to 0.3, at 0.65, and the sprite halfway from 0.5 to 0.3, at 0.4.
// Red, green and blue have to stay exactly as they were.
TEST_F(TweenKinds, FadeChangesOnlyAlphaOfGraphicsAndRegisteredComponents) {
  GameObject* g = makeAt("g", {});
  auto* graphic = g->addComponent<Graphic>();
  auto* sprite = g->addComponent<TestSprite>();
  graphic->color = {0.1f, 0.2f, 0.3f, 1};
  sprite->tint = {0.9f, 0.8f, 0.7f, 0.5f};
  float lastAlpha = -1;
  TweenEngine::fade(g, 0.3f, 0.4f).setEase(Ease::InOutSine).setOnUpdate([&](float a) { lastAlpha = a; });
  h.advance(0.2);
  EXPECT_NEAR(graphic->color.a, 0.65f, 1e-4f);
  EXPECT_NEAR(sprite->tint.a, 0.4f, 1e-4f) << "each colour fades from its own alpha";
  h.advance(0.2);
  EXPECT_EQ(graphic->color, Color(0.1f, 0.2f, 0.3f, 0.3f));
  EXPECT_EQ(sprite->tint, Color(0.9f, 0.8f, 0.7f, 0.3f));
  EXPECT_EQ(lastAlpha, 0.3f);
}

TEST_F(TweenKinds, FadeReachesChildrenOnlyWhenAsked) {
  for (bool includeChildren : {false, true}) {
    GameObject* parent = makeAt("parent", {});
    GameObject* child = makeAt("child", {});
    child->transform()->setParent(parent->transform());
    // The child is inactive on purpose: asking for the children has to reach inactive ones too.
    child->setActive(false);
    parent->addComponent<Graphic>();
    auto* childGraphic = child->addComponent<Graphic>();
    TweenEngine::fade(parent, 0, 0.2f).setIncludeChildren(includeChildren);
    h.advance(0.2);
    EXPECT_EQ(parent->getComponent<Graphic>()->color.a, 0);
    EXPECT_EQ(childGraphic->color.a, includeChildren ? 0.0f : 1.0f);
  }
}

TEST_F(TweenKinds, ColourTweensTheWholeColour) {
  GameObject* g = makeAt("g", {});
  auto* graphic = g->addComponent<Graphic>();
  TweenEngine::color(g, {0.3f, 0.6f, 0.9f, 0.1f}, 0.4f).setEase(engine::Ease::Linear);
  h.advance(0.2);
  // The graphic starts white, so green is halfway from 1 to 0.6.
  EXPECT_NEAR(graphic->color.g, 0.8f, 1e-4f);
  h.advance(0.2);
  EXPECT_EQ(graphic->color, Color(0.3f, 0.6f, 0.9f, 0.1f));
}

TEST_F(TweenKinds, VolumeOfARegisteredAudioSource) {
  GameObject* music = makeAt("music", {});
  auto* source = music->addComponent<TestAudio>();
  source->volume = 0.75f;
  TweenEngine::volume(music, 0, 0.4f).setEase(engine::Ease::Linear);
  h.advance(0.2);
  // Halfway from the source's own 0.75 down to 0.
  EXPECT_NEAR(source->volume, 0.375f, 1e-4f);
  h.advance(0.2);
  EXPECT_EQ(source->volume, 0);
}

// A punch swings around the start value and comes back to it exactly, so repeated punches do not
// let the scale drift. The amount is signed per axis: y first grows while x first shrinks.
TEST_F(TweenKinds, PunchSwingsTowardsTheAmountAndReturnsExactly) {
  GameObject* g = makeAt("g", {});
  g->transform()->setLocalScale({0.7f, 0.7f, 0.7f});
  // Start values on the wrong side of any scale seen here, so the first update replaces both.
  float highest = 0, lowest = 10;
  TweenEngine::punchScale(g, {-0.2f, 0.2f, 0}, 1.2f).setOnUpdate([&](Vector3 s) {
    highest = std::max(highest, s.y);
    lowest = std::min(lowest, s.y);
    EXPECT_EQ(s.z, 0.7f) << "an axis without an amount stays put";
  });
  h.frames(3);
  EXPECT_GT(g->transform()->localScale().y, 0.7f);
  EXPECT_LT(g->transform()->localScale().x, 0.7f);
  h.advance(1.2);
  EXPECT_GT(highest, 0.8f);
  // The swing may not exceed the amount: 0.7 + 0.2 = 0.9, with a little room for rounding.
  EXPECT_LE(highest, 0.9f + 1e-5f);
  EXPECT_LT(lowest, 0.7f) << "it swings past the start";
  EXPECT_EQ(g->transform()->localScale(), Vector3(0.7f, 0.7f, 0.7f));
}

TEST_F(TweenKinds, PunchRotationAndPositionReturnToTheStart) {
  GameObject* g = makeAt("g", {1, 2, 3});
  g->transform()->setLocalEulerAngles({0, 0, 15});
  TweenEngine::punchRotation(g, {0, 0, 30}, 0.5f);
  TweenEngine::punchPosition(g, {0.5f, 0, 0}, 0.5f);
  h.advance(0.2);
  // Shows that the punch really turned the object at 0.2 s; without this, a tween that did nothing
  // would pass the checks for the return.
  EXPECT_NE(g->transform()->localEulerAngles().z, 15);
  h.advance(0.3);
  EXPECT_EQ(g->transform()->localEulerAngles(), Vector3(0, 0, 15));
  EXPECT_EQ(g->transform()->localPosition(), Vector3(1, 2, 3));
}

// Runs one 0.5 s shake in a Harness of its own with the given seed and returns the position after
// each step. It also checks that the object is back at its start. With no state carried between
// calls, two runs can be compared by seed.
std::vector<Vector3> shakeRun(uint64_t seed) {
  Harness h(seed);
  GameObject* g = makeAt("g", {1, 1, 0});
  std::vector<Vector3> seen;
  TweenEngine::shakePosition(g, {0.3f, 0.3f, 0}, 0.5f).setOnUpdate([&](Vector3 p) { seen.push_back(p); });
  h.advance(0.5);
  EXPECT_EQ(g->transform()->position(), Vector3(1, 1, 0));
  return seen;
}

TEST(TweenShake, StaysWithinTheAmountDiesDownAndRepeatsForASeed) {
  const auto run = shakeRun(7);
  // 0.5 s in frames of 0.02 s makes 25 steps. The loop below takes the first five as early and the
  // last five as late, so the number has to be right before going on.
  ASSERT_EQ(run.size(), 25u);
  float early = 0, late = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    // The amount limits each axis separately, so this takes the larger of the two offsets. The
    // straight distance could reach about 0.42 with both axes at 0.3.
    const float offset = std::max(std::fabs(run[i].x - 1), std::fabs(run[i].y - 1));
    EXPECT_LE(offset, 0.3f + 1e-5f);
    EXPECT_EQ(run[i].z, 0);
    if (i < 5) early = std::max(early, offset);
    if (i >= 20) late = std::max(late, offset);
  }
  EXPECT_GT(early, 0.05f);
  // The strength fades with the time left: after four fifths of the duration at most 0.3 / 5 =
  // 0.06 remains.
  EXPECT_LE(late, 0.06f) << "the last fifth shakes at most a fifth of the amount";
  EXPECT_EQ(run.back(), Vector3(1, 1, 0));
  // The same seed has to repeat the shake value for value, and another seed has to give a
  // different one.
  EXPECT_EQ(shakeRun(7), run);
  EXPECT_NE(shakeRun(8), run);
}

// The legs are 1 and 3 long. Half of the total of 4 is 2, which is the whole first leg and 1 up
// the second, so (1, 1). Sharing the time equally between the legs would put the object at the
// corner instead.
TEST_F(TweenKinds, PathMovesByLengthAndEndsOnTheLastPoint) {
  GameObject* g = makeAt("g", {});
  TweenEngine::movePath(g, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1).setEase(engine::Ease::Linear);
  h.advance(0.5);
  EXPECT_NEAR(g->transform()->position().x, 1, 1e-4f);
  EXPECT_NEAR(g->transform()->position().y, 1, 1e-4f);
  h.advance(0.5);
  EXPECT_EQ(g->transform()->position(), Vector3(1, 3, 0));
}

TEST_F(TweenKinds, LocalPathFollowsTheParent) {
  GameObject* parent = makeAt("parent", {10, 0, 0});
  GameObject* g = makeAt("g", {});
  g->transform()->setParent(parent->transform(), false);
  // The last argument makes the points local to the parent, so the end (2, 2) lies at world x 10 +
  // 2 = 12.
  TweenEngine::movePath(g, {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}}, 1, PathMode::Curve, true);
  h.advance(1);
  EXPECT_EQ(g->transform()->localPosition(), Vector3(2, 2, 0));
  EXPECT_NEAR(g->transform()->position().x, 12, 1e-4f);
}

TEST_F(TweenKinds, FromJumpsAtOnceAndRunsBackToWhereItStood) {
  GameObject* g = makeAt("g", {});
  g->transform()->setLocalScale({1, 1, 1});
  // The axes are set before from() because from() writes the start values at once. In the other
  // order z would already have been set to 0.
  TweenEngine::scale(g, {0.4f, 0.4f, 0}, 0.2f).setAxes(true, true, false).from().setEase(engine::Ease::Linear);
  EXPECT_EQ(g->transform()->localScale(), Vector3(0.4f, 0.4f, 1)) << "before any frame, and z untouched";
  h.advance(0.1);
  // Runs from the given 0.4 back to the old 1, so halfway is 0.7.
  EXPECT_NEAR(g->transform()->localScale().x, 0.7f, 1e-4f);
  h.advance(0.1);
  EXPECT_EQ(g->transform()->localScale(), Vector3(1, 1, 1));
}

// Each round covers 2 to 3.5. At 0.2 s and at 0.6 s the tween is halfway through a round, at 2 +
// 0.75 = 2.75, and the second round ends at 3.5. If the offset were added again for each round,
// the second middle would be 4.25.
TEST_F(TweenKinds, RelativeMovesByAnOffsetFromTheStart) {
  GameObject* g = makeAt("g", {2, 5, 0});
  TweenEngine::moveX(g, 1.5f, 0.4f).setRelative().setLoop(LoopType::Restart, 2).setEase(engine::Ease::Linear);
  h.advance(0.2);
  EXPECT_NEAR(g->transform()->position().x, 2.75f, 1e-4f);
  h.advance(0.4);
  EXPECT_NEAR(g->transform()->position().x, 2.75f, 1e-4f) << "a restart goes back to the start, not on from the end";
  h.advance(0.2);
  EXPECT_EQ(g->transform()->position(), Vector3(3.5f, 5, 0));
}

// Two scale tweens on one object share a kind but no axis, so both run and each writes its own
// part. The 5 in the first two-axis gap, z, comes from the second tween alone.
TEST_F(TweenKinds, ScaleOnTwoAxesLeavesTheThird) {
  GameObject* g = makeAt("g", {});
  TweenEngine::scale(g, {0, 0, 0}, 0.4f).setAxes(true, true, false).setEase(Ease::InBack);
  TweenEngine::scale(g, {1, 1, 5}, 0.4f).setAxes(false, false, true);
  h.advance(0.4);
  EXPECT_EQ(g->transform()->localScale(), Vector3(0, 0, 5));
}

// Under a parent that is moved, scaled and turned, each straight transform tween drives its own property in its
// own space: halfway by the steady ease it stands halfway, and it ends on the target.
TEST(TweenTransforms, StraightTweensUnderAParentDriveTheirOwnProperty) {
  struct Case {
    const char* name;
    // Returns the tween by reference so that the loop can set the ease on the running tween itself
    // and not on a copy.
    std::function<Tween&(GameObject*)> start;
    std::function<Vector3(const Transform*)> read;
    Vector3 end;
  };
  const std::vector<Case> cases = {
      {"move", [](GameObject* g) -> Tween& { return TweenEngine::move(g, {4, -1, 0}, 1); },
       [](const Transform* t) { return t->position(); }, {4, -1, 0}},
      {"moveLocal", [](GameObject* g) -> Tween& { return TweenEngine::moveLocal(g, {4, -1, 0}, 1); },
       [](const Transform* t) { return t->localPosition(); }, {4, -1, 0}},
      {"scale", [](GameObject* g) -> Tween& { return TweenEngine::scale(g, {3, 0.5f, 1}, 1); },
       [](const Transform* t) { return t->localScale(); }, {3, 0.5f, 1}},
      {"rotate", [](GameObject* g) -> Tween& { return TweenEngine::rotate(g, {0, 0, 120}, 1); },
       [](const Transform* t) { return t->eulerAngles(); }, {0, 0, 120}},
      {"rotateLocal", [](GameObject* g) -> Tween& { return TweenEngine::rotateLocal(g, {0, 0, 40}, 1); },
       [](const Transform* t) { return t->localEulerAngles(); }, {0, 0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    GameObject* parent = makeAt("parent", {1, 2, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    parent->transform()->setLocalEulerAngles({0, 0, 30});
    GameObject* g = makeAt("g", {});
    // The local position stays zero, so the object starts in the world at the parent's (1, 2) with
    // a turn of 30 degrees. World and local values then differ, and a tween that drives the wrong
    // space misses its numbers.
    g->transform()->setParent(parent->transform(), false);
    // Read after parenting and before the tween begins, through the same property the tween
    // drives. For "move" the start is (1, 2), so halfway to (4, -1) is (2.5, 0.5); for "rotate" it
    // is halfway from 30 to 120, at 75.
    const Vector3 start = c.read(g->transform());
    c.start(g).setEase(Ease::Linear);
    h.advance(0.5);
    const Vector3 half = c.read(g->transform());
    EXPECT_NEAR(half.x, (start.x + c.end.x) / 2, 1e-3f);
    EXPECT_NEAR(half.y, (start.y + c.end.y) / 2, 1e-3f);
    EXPECT_NEAR(half.z, (start.z + c.end.z) / 2, 1e-3f);
    h.advance(0.5);
    const Vector3 end = c.read(g->transform());
    EXPECT_NEAR(end.x, c.end.x, 1e-4f);
    EXPECT_NEAR(end.y, c.end.y, 1e-4f);
    EXPECT_NEAR(end.z, c.end.z, 1e-4f);
  }
}

// A world move is set in the world on every step, also after the object got a parent on the way.
TEST_F(TweenKinds, WorldMoveReachesItsTargetAfterTheObjectIsParentedOnTheWay) {
  GameObject* g = makeAt("g", {});
  GameObject* parent = makeAt("parent", {10, 0, 0});
  parent->transform()->setLocalScale({2, 2, 1});
  TweenEngine::move(g, {4, 3, 0}, 1).setEase(Ease::Linear);
  h.advance(0.5);
  g->transform()->setParent(parent->transform());
  h.advance(0.5);
  // Written as a local position, the target (4, 3) would end up at 10 + 2 * 4 = 18 and 2 * 3 = 6
  // under the new parent.
  EXPECT_NEAR(g->transform()->position().x, 4, 1e-4f);
  EXPECT_NEAR(g->transform()->position().y, 3, 1e-4f);
}

// A tween of one axis leaves the others where other code puts them meanwhile, at the root and under a parent.
TEST(TweenTransforms, OneAxisMoveKeepsTheOtherAxesAsTheyAreNow) {
  for (const bool parented : {false, true}) {
    SCOPED_TRACE(parented ? "under a parent" : "at the root");
    Harness h;
    GameObject* g = makeAt("g", {});
    if (parented) g->transform()->setParent(makeAt("parent", {1, 1, 0})->transform());
    TweenEngine::moveY(g, 5, 1).setEase(Ease::Linear);
    h.advance(0.5);
    // Stands in for other code that moves the object during the tween: x and z change and y stays
    // as the tween left it. A tween that wrote back the whole position it read at its start would
    // undo the 3 and the 2 on its next step.
    g->transform()->setPosition({3, g->transform()->position().y, 2});
    h.advance(0.5);
    EXPECT_NEAR(g->transform()->position().x, 3, 1e-4f);
    EXPECT_NEAR(g->transform()->position().y, 5, 1e-4f);
    EXPECT_NEAR(g->transform()->position().z, 2, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
