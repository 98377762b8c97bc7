// Callbacks, stopping, replacing and the lives of tweens and their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/TweenEngine.h"
#include "support/Harness.h"
#include "tests/engine/tween/TweenTestParts.h"

namespace engine {
namespace {

using harness::Harness;
using tweentest::makeAt;
using tweentest::Receiver;

// World x, so for a parented object it includes the parent's offset.
float x(GameObject* g) { return g->transform()->position().x; }

// A method name given with an object is called on that object, and a name given alone is called on
// the tweened object itself. Hence 7 arrives at the board's receiver and 3 at the mover's own. The
// move and the scale drive different properties, so they run side by side on one object.
TEST(TweenCallbacks, CompletionByMethodNameOnAnotherObjectWithAParameter) {
  Harness h;
  GameObject* mover = makeAt("mover", {});
  GameObject* board = makeAt("board", {});
  auto* receiver = board->addComponent<Receiver>();
  auto* own = mover->addComponent<Receiver>();
  TweenEngine::moveX(mover, 1, 0.5f).setOnComplete(board, "Done", 7);
  TweenEngine::scale(mover, {2, 2, 2}, 0.5f).setOnComplete("Done", 3).setOnStart("Ping");
  // Short of the 0.5 s duration: the start callback has run once and no completion has.
  h.advance(0.4);
  EXPECT_TRUE(receiver->doneValues.empty());
  EXPECT_EQ(own->pings, 1);
  h.advance(0.2);
  EXPECT_EQ(receiver->doneValues, std::vector<int>{7});
  EXPECT_EQ(own->doneValues, std::vector<int>{3});
}

TEST(TweenCallbacks, ValueTweenHandsEveryValueToAMethodByName) {
  Harness h;
  GameObject* tint = makeAt("tint", {});
  auto* receiver = tint->addComponent<Receiver>();
  TweenEngine::value(tint, 0.0f, 0.75f, 0.25f).setEase(Ease::OutExpo).setOnUpdate("Tick");
  h.advance(0.3);
  // Stops the test here when too few values came, since front() and back() below need a vector
  // that is not empty.
  ASSERT_GE(receiver->ticks.size(), 2u);
  // 0.25 / 0.02 is 12.5, so the thirteenth frame passes the end and delivers exactly 0.75. The two
  // frames left in the 0.3 s add no further value.
  EXPECT_EQ(receiver->ticks.size(), 13u);  // 0.25 s of 0.02 s frames
  // The first update comes after the first step, so the start value 0 itself is not reported.
  EXPECT_GT(receiver->ticks.front(), 0.0f);
  EXPECT_EQ(receiver->ticks.back(), 0.75f);
  EXPECT_TRUE(std::is_sorted(receiver->ticks.begin(), receiver->ticks.end()));
}

// A value tween needs no object: with nullptr it still runs and hands its values to the callback.
// Halfway by the linear ease, z is 3 * 0.5 = 1.5 and alpha is 0.8 * 0.5 = 0.4.
TEST(TweenCallbacks, TypedUpdatesGetVectorsAndColours) {
  Harness h;
  Vector3 lastVector;
  Color lastColor;
  TweenEngine::value(nullptr, Vector3{0, 0, 0}, Vector3{1, 2, 3}, 0.2f).setOnUpdate([&](Vector3 v) { lastVector = v; }).setEase(engine::Ease::Linear);
  TweenEngine::value(nullptr, Color::clear(), Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.2f).setOnUpdate([&](Color c) {
    lastColor = c;
  }).setEase(engine::Ease::Linear);
  h.advance(0.1);
  EXPECT_NEAR(lastVector.z, 1.5f, 1e-4f);
  EXPECT_NEAR(lastColor.a, 0.4f, 1e-4f);
  h.advance(0.1);
  EXPECT_EQ(lastVector, Vector3(1, 2, 3));
  EXPECT_EQ(lastColor, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

// Each completion starts the next leg from the current x plus 1, so the starts 0, 1 and 2 come out
// exact only if a tween stands on its target before its completion runs. The fourth call of next
// returns without a new tween, which leaves x at 3.
TEST(TweenCallbacks, CompletionThatStartsTheNextTweenChainsFromTheEnd) {
  Harness h;
  GameObject* g = makeAt("g", {});
  std::vector<float> startsAt;
  // Declared before it is assigned because the lambda captures it by reference to pass itself on.
  // It has to live until the last leg has completed.
  std::function<void()> next;
  int legs = 0;
  next = [&] {
    if (++legs > 3) return;
    TweenEngine::moveX(g, x(g) + 1, 0.2f).setOnStart([&] { startsAt.push_back(x(g)); }).setOnComplete(next);
  };
  next();
  h.advance(1);
  EXPECT_EQ(startsAt, (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(x(g), 3);
}

TEST(TweenCallbacks, TweensMadeByCallbacksTakeTheirFirstStepNextFrame) {
  // Else a zero-time tween that starts another from its completion would never let the frame end.
  Harness h;
  GameObject* g = makeAt("g", {});
  int made = 0;
  std::function<void()> again = [&] {
    if (++made < 100) TweenEngine::moveX(g, float(made), 0).setOnComplete(again);
  };
  TweenEngine::moveX(g, 0, 0).setOnComplete(again);
  h.frames(3);
  // Frame 1 finishes the move to 0 and makes the move to 1, frame 2 finishes that and makes the
  // move to 2, and frame 3 finishes that and makes the move to 3. That last tween has not stepped
  // yet, so made is 3 while x is 2.
  EXPECT_EQ(made, 3);
  EXPECT_EQ(x(g), 2);
}

// The update of one tween destroys the object while two others on it are still running. Those must
// end without their completions, and none may be left in the engine's count.
TEST(TweenCallbacks, CallbackThatDestroysItsObjectEndsEveryTweenOfIt) {
  Harness h;
  GameObject* g = makeAt("g", {});
  int completions = 0;
  TweenEngine::moveX(g, 1, 1).setOnUpdate([&] {
    if (x(g) > 0.5f) destroy(g);
  });
  TweenEngine::scale(g, {2, 2, 2}, 1).setOnComplete([&] { ++completions; });
  TweenEngine::value(g, 0.0f, 1.0f, 1).setOnComplete([&] { ++completions; });
  h.advance(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenEngine::count(), 0u);
}

// A completion may stop tweens of its own object while the engine is still working through them.
// The result is 1 because the move that is just completing no longer counts; only the scale is
// stopped, and it goes to its end and runs its completion at half its duration.
TEST(TweenCallbacks, CompletionThatStopsEveryTweenOfItsObject) {
  Harness h;
  GameObject* g = makeAt("g", {});
  int otherCompletions = 0;
  TweenEngine::scale(g, {2, 2, 2}, 1).setOnComplete([&] { ++otherCompletions; });
  TweenEngine::moveX(g, 1, 0.5f).setOnComplete([&] { EXPECT_EQ(TweenEngine::stop(g, StopMode::Complete), 1); });
  h.advance(0.5);
  EXPECT_EQ(otherCompletions, 1);
  EXPECT_EQ(g->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(TweenEngine::isTweening(g));
}

// The callback's target and the tweened object have separate lives: losing the target drops the
// call, but the move itself still reaches 1.
TEST(TweenCallbacks, MethodOnADestroyedTargetIsSkipped) {
  Harness h;
  GameObject* g = makeAt("g", {});
  GameObject* target = makeAt("target", {});
  target->addComponent<Receiver>();
  TweenEngine::moveX(g, 1, 0.2f).setOnComplete(target, "Done", 1);
  destroy(target);
  h.advance(0.3);
  EXPECT_EQ(x(g), 1);
}

// What one stop mode should leave behind when a linear move from 0 to 10 is stopped halfway: the
// final x and how often the completion ran.
struct StopCase {
  StopMode mode;
  float x;
  int completions;
};

TEST(TweenControl, StopByObjectCancelsJumpsOrCompletes) {
  for (StopCase c : {StopCase{StopMode::Cancel, 5, 0}, StopCase{StopMode::JumpToEnd, 10, 0},
                     StopCase{StopMode::Complete, 10, 1}}) {
    Harness h;
    GameObject* g = makeAt("g", {});
    int completions = 0;
    TweenEngine::moveX(g, 10, 1).setOnComplete([&] { ++completions; }).setEase(engine::Ease::Linear);
    h.advance(0.5);
    EXPECT_EQ(TweenEngine::stop(g, c.mode), 1);
    EXPECT_FALSE(TweenEngine::isTweening(g));
    // Runs past the original end, so a tween that had only been paused or hidden would show up as
    // a changed x or an extra completion.
    h.advance(1);
    EXPECT_NEAR(x(g), c.x, 1e-4f);
    EXPECT_EQ(completions, c.completions);
  }
}

// A relative tween knows its target only once it has read its start, here 2 + 1 = 3. The jump
// comes 0.1 s into a 5 s delay, so stopping has to do that start step before it can apply the end.
TEST(TweenControl, JumpingADelayedTweenToItsEndStartsItFirst) {
  Harness h;
  GameObject* g = makeAt("g", {2, 0, 0});
  TweenEngine::moveX(g, 1, 1).setRelative().setDelay(5);
  h.advance(0.1);
  TweenEngine::stop(g, StopMode::JumpToEnd);
  EXPECT_EQ(x(g), 3);
}

TEST(TweenControl, StopByKindLeavesTheOtherKinds) {
  Harness h;
  GameObject* g = makeAt("g", {});
  TweenEngine::moveX(g, 10, 1).setEase(engine::Ease::Linear);
  TweenEngine::scale(g, {3, 3, 3}, 1).setEase(engine::Ease::Linear);
  h.advance(0.5);
  // Returns how many tweens were stopped. The scale stays where it was halfway from 1 to 3, at 2,
  // while the move runs on to 10.
  EXPECT_EQ(TweenEngine::stop(g, TweenKind::Scale), 1);
  EXPECT_TRUE(TweenEngine::isTweening(g, TweenKind::Move));
  EXPECT_FALSE(TweenEngine::isTweening(g, TweenKind::Scale));
  h.advance(0.5);
  EXPECT_EQ(x(g), 10);
  EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-4f);
}

TEST(TweenControl, StopByIdLeavesTheOtherTweens) {
  Harness h;
  GameObject* a = makeAt("a", {});
  GameObject* b = makeAt("b", {});
  const int64_t first = TweenEngine::moveX(a, 10, 1).setEase(engine::Ease::Linear).id();
  const int64_t second = TweenEngine::moveX(b, 10, 1).setEase(engine::Ease::Linear).id();
  EXPECT_NE(first, second);
  h.advance(0.5);
  EXPECT_TRUE(TweenEngine::stop(first));
  // An id stays harmless after its tween has gone: a second stop reports false and does not touch
  // the other tween.
  EXPECT_FALSE(TweenEngine::stop(first)) << "already stopped";
  EXPECT_FALSE(TweenEngine::isTweening(first));
  EXPECT_TRUE(TweenEngine::isTweening(second));
  h.advance(0.5);
  EXPECT_NEAR(x(a), 5, 1e-4f);
  EXPECT_EQ(x(b), 10);
}

// A world move and a local move count as the same property although they are made by different
// calls. The older one ends without its completion, and the newer one starts from wherever the
// older left the object, so x has to come back to 0 as y rises to 5.
TEST(TweenControl, NewerTweenOfTheSamePropertyReplacesTheOlder) {
  Harness h;
  GameObject* g = makeAt("g", {});
  int olderCompletions = 0, newerCompletions = 0;
  const int64_t older = TweenEngine::move(g, {10, 0, 0}, 1).setOnComplete([&] { ++olderCompletions; }).id();
  h.advance(0.5);
  TweenEngine::moveLocal(g, {0, 5, 0}, 1).setOnComplete([&] { ++newerCompletions; });
  // Replacement happens when the newer tween begins, not when it is made, so one frame has to pass
  // before the older id is gone.
  h.frames(1);
  EXPECT_FALSE(TweenEngine::isTweening(older));
  h.advance(1);
  EXPECT_EQ(olderCompletions, 0);
  EXPECT_EQ(newerCompletions, 1);
  EXPECT_EQ(g->transform()->position(), Vector3(0, 5, 0));
}

// Fade and colour both write the alpha of the graphic, so by default the later one would end the
// earlier. With overwrite off both run to their end and both completions count.
TEST(TweenControl, OptingOutOfReplacementRunsBoth) {
  Harness h;
  GameObject* g = makeAt("g", {});
  g->addComponent<Graphic>();
  int completions = 0;
  TweenEngine::fade(g, 0, 1).setOnComplete([&] { ++completions; });
  TweenEngine::color(g, Color::black(), 1).setOverwrite(false).setOnComplete([&] { ++completions; });
  h.advance(1);
  EXPECT_EQ(completions, 2);
}

// Moves along x and y have the same kind but touch different axes, so neither replaces the other
// and the object ends at (10, 20).
TEST(TweenControl, ReplacementKeepsOtherAxesAndOtherKinds) {
  Harness h;
  GameObject* g = makeAt("g", {});
  TweenEngine::moveX(g, 10, 1);
  TweenEngine::moveY(g, 20, 1);
  TweenEngine::scale(g, {2, 2, 2}, 1);
  // A punch is a property of its own: it does not end the scale tween running beside it.
  TweenEngine::punchScale(g, {0.2f, 0.2f, 0}, 0.5f).setDelay(0.5f);
  // At 0.6 s the punch has begun after its 0.5 s delay and the scale still has 0.4 s to go, so
  // this is a moment when both have to be running.
  h.advance(0.6);
  EXPECT_TRUE(TweenEngine::isTweening(g, TweenKind::Scale));
  EXPECT_TRUE(TweenEngine::isTweening(g, TweenKind::PunchScale));
  h.advance(0.4);
  EXPECT_EQ(g->transform()->position(), Vector3(10, 20, 0));
}

TEST(TweenControl, DelayedTweenReplacesOnlyWhenItBegins) {
  // The popup opening: scale in, then a later scale to full size.
  Harness h;
  GameObject* popup = makeAt("popup", {});
  popup->transform()->setLocalScale({0.4f, 0.4f, 1});
  int scaleInDone = 0;
  TweenEngine::scale(popup, {1.2f, 1.2f, 1}, 0.2f).setOnComplete([&] { ++scaleInDone; });
  // Waits until 1.45 s, long after the first scale ends at 0.2 s. Were the older tween replaced at
  // creation, the scale-in would stop at once, with neither its completion nor the size 1.2.
  TweenEngine::scale(popup, {1, 1, 1}, 0.4f).setDelay(1.45f);
  h.advance(0.2);
  EXPECT_EQ(scaleInDone, 1);
  EXPECT_EQ(popup->transform()->localScale(), Vector3(1.2f, 1.2f, 1));
  // Brings the clock to 1.9 s, past the end of the delayed scale at 1.45 + 0.4 = 1.85 s.
  h.advance(1.7);
  EXPECT_EQ(popup->transform()->localScale(), Vector3(1, 1, 1));
}

// Destroying the parent has to end three kinds of tween: one on its child, one that is running on
// itself and one still waiting out its delay.
TEST(TweenControl, TweenDiesWithItsDestroyedObject) {
  Harness h;
  GameObject* parent = makeAt("parent", {});
  GameObject* child = makeAt("child", {});
  child->transform()->setParent(parent->transform());
  int completions = 0, updates = 0;
  TweenEngine::moveX(child, 10, 1).setOnComplete([&] { ++completions; });
  TweenEngine::value(parent, 0.0f, 1.0f, 1).setOnUpdate([&](float) { ++updates; }).setOnComplete([&] {
    ++completions;
  });
  const int64_t delayed = TweenEngine::moveX(parent, 10, 1).setDelay(0.5f).setOnComplete([&] { ++completions; }).id();
  h.advance(0.2);
  destroy(parent);  // with its child, at the end of the next frame
  const int updatesBefore = updates;
  h.frames(1);
  EXPECT_FALSE(TweenEngine::isTweening(delayed));
  EXPECT_EQ(TweenEngine::count(), 0u);
  h.advance(2);
  EXPECT_EQ(completions, 0);
  // Destruction takes effect at the end of the frame, after the tweens have stepped, so the value
  // tween still reports once more.
  EXPECT_EQ(updates, updatesBefore + 1) << "only the update of the frame it went in";
}

// Objects destroyed together take their own tweens with them and leave the others' running.
TEST(TweenControl, ObjectsDestroyedTogetherEndOnlyTheirOwnTweens) {
  // Covers one object alone as well as several that go in the same frame, with a tween on a
  // surviving object among them.
  for (const int together : {1, 2, 5}) {
    SCOPED_TRACE(together);
    Harness h;
    std::vector<GameObject*> going;
    int goneCompletions = 0, stayCompletions = 0;
    for (int i = 0; i < together; ++i) {
      going.push_back(makeAt("going", {}));
      TweenEngine::moveX(going.back(), 10, 1).setOnComplete([&] { ++goneCompletions; });
    }
    GameObject* stays = makeAt("stays", {});
    TweenEngine::moveX(stays, 10, 1).setOnComplete([&] { ++stayCompletions; });
    h.advance(0.2);
    for (GameObject* g : going) destroy(g);
    h.frames(1);
    EXPECT_TRUE(TweenEngine::isTweening(stays));
    // The survivor's tween is the one left, so the count shows that the others were removed and
    // not just silenced.
    EXPECT_EQ(TweenEngine::count(), 1u);
    h.advance(2);
    EXPECT_EQ(goneCompletions, 0);
    EXPECT_EQ(stayCompletions, 1);
    EXPECT_EQ(x(stays), 10);
  }
}

// Making the tween on null still returns something that can be chained, so callers need no check
// of their own. It leaves a line in the log and does not run its completion, unlike a value tween,
// which may have no object.
TEST(TweenControl, NullObjectGivesAHarmlessTween) {
  Harness h;
  // Capture starts before the tween is made, so a message is caught whether it is written at
  // creation or on a later frame.
  log::startCapture();
  int completions = 0;
  TweenEngine::move(nullptr, {1, 1, 1}, 0.1f).setOnComplete([&] { ++completions; });
  h.advance(0.5);
  auto lines = log::stopCapture();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(lines.empty());
}

}  // namespace
}  // namespace engine
