// When tweens run and where they end: exact end values, eases, delays, loops and time scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "support/Harness.h"
#include "tests/engine/tween/TweenTestParts.h"

namespace engine {
namespace {

using harness::Harness;
using tweentest::makeAt;

// One animated property: `start` makes the tween, `read` fetches the same property back, and `end`
// is compared bit for bit. Each `start` must use a duration of 1, because the test steps 0.9 s and
// then 0.1 s for all of them.
struct EndCase {
  std::string name;
  std::function<Tween&(GameObject*)> start;
  std::function<Vector3(GameObject*)> read;
  Vector3 end;
};

// Ends chosen so that start + (end - start) * 1 would not round back to them exactly.
const Vector3 kOdd{0.1f, 0.7f, -3.3f};

// Runs six properties against four eases. Comparisons use EXPECT_EQ on floats on purpose: an
// engine that only interpolated with a factor of 1 could land a rounding step away from `kOdd`.
// For moveY the expected x and z are the 0.3 of the start position, so the case also shows that
// the other axes are left alone.
TEST(TweenTiming, LastUpdateSetsTheExactEndValueThenCompletesOnce) {
  const std::vector<EndCase> cases = {
      {"move", [](GameObject* g) -> Tween& { return TweenEngine::move(g, kOdd, 1); },
       [](GameObject* g) { return g->transform()->position(); }, kOdd},
      {"moveLocal", [](GameObject* g) -> Tween& { return TweenEngine::moveLocal(g, kOdd, 1); },
       [](GameObject* g) { return g->transform()->localPosition(); }, kOdd},
      {"moveY", [](GameObject* g) -> Tween& { return TweenEngine::moveY(g, 0.7f, 1); },
       [](GameObject* g) { return g->transform()->position(); }, {0.3f, 0.7f, 0.3f}},
      {"scale", [](GameObject* g) -> Tween& { return TweenEngine::scale(g, kOdd, 1); },
       [](GameObject* g) { return g->transform()->localScale(); }, kOdd},
      {"rotateLocal", [](GameObject* g) -> Tween& { return TweenEngine::rotateLocal(g, {0, 0, 33.3f}, 1); },
       [](GameObject* g) { return g->transform()->localEulerAngles(); }, {0, 0, 33.3f}},
      {"path", [](GameObject* g) -> Tween& {
         return TweenEngine::movePath(g, {{0.3f, 0.3f, 0.3f}, {2.2f, 1.1f, 0}, kOdd}, 1, PathMode::Curve);
       },
       [](GameObject* g) { return g->transform()->position(); }, kOdd},
  };
  // Elastic and back eases overshoot the end, and bounce touches it early and falls back, so
  // nearness to the end value can't be what signals completion here.
  const Ease eases[] = {Ease::Linear, Ease::OutElastic, Ease::InOutBack, Ease::OutBounce};
  for (const EndCase& c : cases)
    for (Ease ease : eases) {
      SCOPED_TRACE(c.name + " " + easeName(ease));
      Harness h;
      GameObject* g = makeAt("g", {0.3f, 0.3f, 0.3f});
      int completions = 0;
      Vector3 lastSeen{};
      // The callbacks hold references to locals of this iteration, which is fine since all
      // stepping happens before the iteration ends. `lastSeen` is written by the update callback
      // and the inner check runs in the completion callback, so together they catch either one
      // being called before the final value is stored.
      c.start(g).setEase(ease).setOnUpdate([&] { lastSeen = c.read(g); }).setOnComplete([&] {
        ++completions;
        EXPECT_EQ(c.read(g), c.end) << "the end value is set before completion";
      });
      h.advance(0.9);
      EXPECT_EQ(completions, 0);
      EXPECT_TRUE(TweenEngine::isTweening(g));
      h.advance(0.1);
      EXPECT_EQ(c.read(g), c.end);
      // The last update callback already saw the exact end, not the interpolated value just before
      // it.
      EXPECT_EQ(lastSeen, c.end);
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(TweenEngine::isTweening(g));
      // Extra time after the end would expose a second completion.
      h.advance(0.5);
      EXPECT_EQ(completions, 1);
    }
}

// Expected values are 10 times the ease at 0.5: linear gives 5, InQuad 0.5 * 0.5 = 0.25 gives 2.5,
// and OutQuad 1 - 0.25 = 0.75 gives 7.5.
TEST(TweenTiming, EaseShapesTheWayThere) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  for (Case c : {Case{Ease::Linear, 5}, Case{Ease::InQuad, 2.5f}, Case{Ease::OutQuad, 7.5f}}) {
    Harness h;
    GameObject* g = makeAt("g", {});
    TweenEngine::moveX(g, 10, 1).setEase(c.ease);
    h.advance(0.5);
    EXPECT_NEAR(g->transform()->position().x, c.atHalf, 1e-4f) << easeName(c.ease);
  }
}

// The angle is treated as a plain number, not as an orientation. If it took the shortest turn, 720
// would equal 0 and nothing would move; if it were wrapped at 360, z would drop back on the way
// and `monotonic` would turn false.
TEST(TweenTiming, RotationInterpolatesEulerNumbersSo720TurnsTwice) {
  Harness h;
  GameObject* g = makeAt("g", {});
  TweenEngine::rotate(g, {0, 0, 720}, 1).setEase(engine::Ease::Linear);
  float previous = 0;
  bool monotonic = true;
  // 25 frames make half the second, so each frame is 0.02 s and adds 720 * 0.02 = 14.4 degrees,
  // reaching 360. The comparison is strict, so a frame without progress fails too.
  for (int i = 0; i < 25; ++i) {
    h.frames(1);
    const float z = g->transform()->eulerAngles().z;
    monotonic = monotonic && z > previous;
    previous = z;
  }
  EXPECT_TRUE(monotonic);
  EXPECT_NEAR(previous, 360, 1e-3f);
  h.advance(0.5);
  EXPECT_EQ(g->transform()->eulerAngles().z, 720);
}

// Two tweens with the same distance, length and starting frame differ only in the ease, so the
// linear one serves as a clock for the other.
TEST(TweenTiming, ATweenThatNamesNoEaseEasesOutExpo) {
  Harness h;
  GameObject* plain = makeAt("plain", {});
  GameObject* steady = makeAt("steady", {});
  TweenEngine::moveX(plain, 10, 1);
  TweenEngine::moveX(steady, 10, 1).setEase(Ease::Linear);
  h.advance(0.25);
  // The steady one tells how far into its second the pair is.
  const float t = steady->transform()->position().x / 10;
  // 0.25 s is 12.5 frames of 0.02 s, so the exact progress depends on how the harness rounds. The
  // bounds only ensure that the sample is near a quarter; at 0.25, OutExpo gives 1 - 2^-2.5, about
  // 0.82, which is why x is already above 8.
  ASSERT_GT(t, 0.2f);
  ASSERT_LT(t, 0.3f);
  EXPECT_NEAR(plain->transform()->position().x, 10 * evaluateEase(Ease::OutExpo, t), 1e-3f);
  EXPECT_GT(plain->transform()->position().x, 8) << "most of the way after a quarter";
}

// The start value and the start callback both belong to the end of the delay, not to the call that
// made the tween. Moving the object to 4 while the delay runs makes the difference visible:
// halfway is 4 + (10 - 4) * 0.5 = 7, whereas a start of 0 would give 5.
TEST(TweenTiming, DelayTakesTheStartValueWhenTheTweenBegins) {
  Harness h;
  GameObject* g = makeAt("g", {});
  int starts = 0;
  TweenEngine::moveX(g, 10, 1).setDelay(0.5f).setOnStart([&] { ++starts; }).setEase(engine::Ease::Linear);
  h.advance(0.3);
  EXPECT_EQ(g->transform()->position().x, 0) << "nothing moves during the delay";
  EXPECT_EQ(starts, 0);
  g->transform()->setPosition({4, 0, 0});
  h.advance(0.2);
  EXPECT_EQ(starts, 1);
  h.advance(0.5);
  EXPECT_NEAR(g->transform()->position().x, 7, 1e-4f) << "halfway from where it stood when it began";
  h.advance(0.5);
  EXPECT_EQ(g->transform()->position().x, 10);
  EXPECT_EQ(starts, 1);
}

// The start value is captured when the tween first steps. With a start of 2, halfway is 2 + 8 *
// 0.5 = 6; had it been captured by `moveX` itself, the result would be 5.
TEST(TweenTiming, StartValueIsReadAfterTheUpdatesOfTheFrameItWasMadeIn) {
  Harness h;
  GameObject* g = makeAt("g", {});
  TweenEngine::moveX(g, 10, 1).setEase(engine::Ease::Linear);
  g->transform()->setPosition({2, 0, 0});  // same frame, before the tweens step
  h.advance(0.5);
  EXPECT_NEAR(g->transform()->position().x, 6, 1e-4f);
}

// `count` means different things by type: passes for Restart, but full there-and-back trips for
// PingPong. So a count of 1 takes one second for a one-second tween with None and two seconds with
// PingPong.
struct LoopCase {
  const char* name;
  LoopType type;
  int count;
  std::vector<float> values;  // every update, one per 0.25 s frame
};

// Where a restarting loop meets its end, the update reports 0 and not 1: the wrap replaces the end
// value, and only the last pass shows 1. A ping-pong does show 1 at its turn and finishes on 0.
// Steps of 0.25 are exact in binary, so whole float vectors can be compared for equality.
TEST(TweenTiming, LoopsRestartAndPingPongForTheirCount) {
  const std::vector<LoopCase> cases = {
      {"once", LoopType::None, 1, {0.25f, 0.5f, 0.75f, 1}},
      {"restart x2", LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
      {"ping-pong x1", LoopType::PingPong, 1, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
      {"ping-pong x2",
       LoopType::PingPong,
       2,
       {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(1, 0.25f);
    std::vector<float> seen;
    int completions = 0;
    // The tween has no object, so its id is the only handle for asking later whether it still
    // runs. `id()` ends the chain because it returns a number and not the tween.
    const int64_t id = TweenEngine::value(nullptr, 0.0f, 1.0f, 1)
                           .setLoop(c.type, c.count)
                           .setOnUpdate([&](float v) { seen.push_back(v); })
                           .setOnComplete([&] { ++completions; })
                           .setEase(engine::Ease::Linear).id();
    // Plays every expected frame and then one more second, four frames, so that a surplus update
    // would lengthen `seen` and a surplus completion would be counted.
    h.advance(0.25 * c.values.size() + 1);
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(TweenEngine::isTweening(id));
  }
}

// `setLoop` without a count repeats without end. 10.1 s is 40.4 legs of 0.25 s, so the scale is
// sampled inside a leg and lies strictly between 1 and 1.3.
TEST(TweenTiming, ForeverLoopsNeverComplete) {
  Harness h;
  GameObject* g = makeAt("g", {});
  int completions = 0;
  TweenEngine::scale(g, {1.3f, 1.3f, 1.3f}, 0.25f).setLoop(LoopType::PingPong).setOnComplete([&] { ++completions; });
  h.advance(10.1);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(TweenEngine::isTweening(g));
  EXPECT_GT(g->transform()->localScale().x, 1.0f);
  EXPECT_LT(g->transform()->localScale().x, 1.3f);
}

// The 1.5 s at scale 0 are exactly the delay of 0.5 plus the duration of 1, so `real` arrives only
// if its delay ignores the time scale as well.
TEST(TweenTiming, TimeScaleFreezesTweensUnlessTheyIgnoreIt) {
  Harness h;
  GameObject* scaled = makeAt("scaled", {});
  GameObject* real = makeAt("real", {});
  TweenEngine::moveX(scaled, 10, 1);
  TweenEngine::moveX(real, 10, 1).setDelay(0.5f).setIgnoreTimeScale();
  Time::timeScale = 0;
  h.advance(1.5);
  EXPECT_EQ(scaled->transform()->position().x, 0);
  EXPECT_EQ(real->transform()->position().x, 10);
  // At double speed, half a second of real time covers the whole one-second tween that was frozen
  // until now.
  Time::timeScale = 2;
  h.advance(0.5);
  EXPECT_EQ(scaled->transform()->position().x, 10);
}

// A duration of 0 takes no interpolation: the first step writes the end value and completes.
TEST(TweenTiming, ZeroDurationSetsTheValueInTheFrameItWasMade) {
  Harness h;
  GameObject* g = makeAt("g", {});
  int completions = 0;
  TweenEngine::moveX(g, 3, 0).setOnComplete([&] { ++completions; });
  h.frames(1);
  EXPECT_EQ(g->transform()->position().x, 3);
  EXPECT_EQ(completions, 1);
}

// Time spent paused is not made up on resuming: after 0.5 s of travel the object waits at 5 for a
// second, then needs the full remaining 0.5 s to reach 10.
TEST(TweenTiming, PausedTweensHoldTheirPlace) {
  Harness h;
  GameObject* g = makeAt("g", {});
  const int64_t id = TweenEngine::moveX(g, 10, 1).setEase(engine::Ease::Linear).id();
  h.advance(0.5);
  TweenEngine::pause(id);
  h.advance(1);
  EXPECT_NEAR(g->transform()->position().x, 5, 1e-4f);
  TweenEngine::resume(id);
  h.advance(0.5);
  EXPECT_EQ(g->transform()->position().x, 10);
}

// The object is deactivated before the tween's first step, so the tween has to both begin and
// finish on an inactive object.
TEST(TweenTiming, InactiveObjectsKeepTweening) {
  Harness h;
  GameObject* g = makeAt("g", {});
  TweenEngine::moveX(g, 10, 1);
  g->setActive(false);
  h.advance(1);
  EXPECT_EQ(g->transform()->position().x, 10);
}

}  // namespace
}  // namespace engine
