/*
 * Drives an Animator through harness frames of known length and checks the state, normalized time,
 * parameters and logged events that result. A test builds a controller from states, parameters and
 * transitions, puts it on an object, then alternates parameter writes or play calls with frames,
 * since transitions are tried as frames advance. Animation events reach a component on the same
 * object, whose call log shows their order. Frame lengths matter throughout: the expected times
 * are sums of steps divided by state durations, so changing a step or a duration changes the
 * numbers checked after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Records the animation events it receives, with the state the animator was in.
struct Journal : Component {
  std::vector<std::string> calls;
  std::function<void()> onJump;
  // Events name their target by string, so a method can be called by an event only under the name
  // given here. "say" takes the event's string argument; the others take none.
  Journal() {
    expose("a", &Journal::a);
    expose("b", &Journal::b);
    expose("say", &Journal::say);
    expose("jump", &Journal::jump);
  }
  void a() { calls.push_back("a"); }
  void b() { calls.push_back("b"); }
  void say(const std::string& s) { calls.push_back("say:" + s); }
  void jump() {
    calls.push_back("jump");
    // The call is logged before the hook runs, so "jump" is on record even if the hook switches
    // state. The hook is empty in most tests, and calling an empty std::function would throw.
    if (onJump) onJump();
  }
};

// Matches part of a line, so the tests depend on the telling words of a warning and not on its
// whole text.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// Frames of 0.125 s add up exactly in floating point.
struct AnimTest : ::testing::Test {
  harness::Harness h{1, 0.125f};
  GameObject* obj = nullptr;
  Journal* journal = nullptr;

  // Puts the journal and the animator on one object, which is how the events find the journal. The
  // controller's references are checked as it is set, so its states, parameters and transitions
  // should be declared before this call.
  Animator* make(std::shared_ptr<AnimatorController> c) {
    obj = GameObject::create("character");
    journal = obj->addComponent<Journal>();
    return obj->addComponent<Animator>(std::move(c));
  }
};

// Idle is added first, and that makes it the state an animator starts in. Both states loop and
// name no next state, so only a transition or a play call moves between them.
std::shared_ptr<AnimatorController> idleAndTarget() {
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Idle", .duration = 1, .loop = true});
  c->addState({.name = "Target", .duration = 1, .loop = true});
  return c;
}

}  // namespace

TEST_F(AnimTest, ParametersKeepTheirKindAndUnknownOnesOnlyWarn) {
  auto c = idleAndTarget();
  c->addInt("animState", -1).addFloat("speedF", 0.5f).addBool("happy", true).addTrigger("hit");
  Animator* a = make(c);
  EXPECT_EQ(a->getInteger("animState"), -1) << "defaults from the controller";
  EXPECT_FLOAT_EQ(a->getFloat("speedF"), 0.5f);
  EXPECT_TRUE(a->getBool("happy"));
  a->setInteger("animState", 3);
  a->setFloat("speedF", 2.5f);
  a->setBool("happy", false);
  a->setTrigger("hit");
  EXPECT_EQ(a->getInteger("animState"), 3);
  EXPECT_FLOAT_EQ(a->getFloat("speedF"), 2.5f);
  EXPECT_FALSE(a->getBool("happy"));

  log::startCapture();
  a->setInteger("nothing", 7);
  // The kinds are not converted: animState is an int, so the float write is refused with a warning
  // and the 3 set above must survive it.
  a->setFloat("animState", 9.0f);  // wrong kind
  a->setBool("hit", false);        // a trigger is reset with resetTrigger only
  // Reading an unknown name yields 0 and does not throw.
  EXPECT_EQ(a->getInteger("nothing"), 0);
  auto lines = log::stopCapture();
  EXPECT_TRUE(anyLineHas(lines, "no parameter \"nothing\""));
  EXPECT_TRUE(anyLineHas(lines, "\"animState\" is a int parameter"));
  EXPECT_EQ(a->getInteger("animState"), 3) << "a wrong-kind write changes nothing";
  EXPECT_FALSE(a->hasParameter("nothing"));
  EXPECT_TRUE(a->hasParameter("hit"));
}

TEST(AnimatorConditions, OnEachParameterKindFireOnlyWhenTheyHold) {
  struct Case {
    const char* label;
    std::function<void(AnimatorController&)> declare;
    AnimatorCondition condition;
    std::function<void(Animator&)> miss, hit;
  };
  // The miss values sit on the boundary to pin down strict comparison: n = 2 fails both "greater
  // than 2" and "less than 2", while 3 and 1 pass. For floats, 0.5 fails against 0.5, and 0.51 or
  // 0.49 passes.
  const std::vector<Case> cases = {
      {"int greater", [](auto& c) { c.addInt("n"); }, AnimatorCondition::greater("n", 2),
       [](Animator& a) { a.setInteger("n", 2); }, [](Animator& a) { a.setInteger("n", 3); }},
      {"int less", [](auto& c) { c.addInt("n", 5); }, AnimatorCondition::less("n", 2),
       [](Animator& a) { a.setInteger("n", 2); }, [](Animator& a) { a.setInteger("n", 1); }},
      {"int equals", [](auto& c) { c.addInt("n"); }, AnimatorCondition::equals("n", 1),
       [](Animator& a) { a.setInteger("n", 2); }, [](Animator& a) { a.setInteger("n", 1); }},
      {"int not equal", [](auto& c) { c.addInt("n", -1); }, AnimatorCondition::notEqual("n", -1),
       [](Animator& a) { a.setInteger("n", -1); }, [](Animator& a) { a.setInteger("n", 0); }},
      {"float greater", [](auto& c) { c.addFloat("f"); }, AnimatorCondition::greater("f", 0.5f),
       [](Animator& a) { a.setFloat("f", 0.5f); }, [](Animator& a) { a.setFloat("f", 0.51f); }},
      {"float less", [](auto& c) { c.addFloat("f", 1); }, AnimatorCondition::less("f", 0.5f),
       [](Animator& a) { a.setFloat("f", 0.5f); }, [](Animator& a) { a.setFloat("f", 0.49f); }},
      {"bool true", [](auto& c) { c.addBool("b"); }, AnimatorCondition::isTrue("b"),
       [](Animator& a) { a.setBool("b", false); }, [](Animator& a) { a.setBool("b", true); }},
      {"bool false", [](auto& c) { c.addBool("b", true); }, AnimatorCondition::isFalse("b"),
       [](Animator& a) { a.setBool("b", true); }, [](Animator& a) { a.setBool("b", false); }},
      {"trigger", [](auto& c) { c.addTrigger("t"); }, AnimatorCondition::trigger("t"),
       [](Animator& a) { a.resetTrigger("t"); }, [](Animator& a) { a.setTrigger("t"); }},
  };
  for (auto& k : cases) {
    // A harness for each case keeps the objects and time of one case out of the next.
    harness::Harness local{1, 0.125f};
    auto c = idleAndTarget();
    k.declare(*c);
    c->addTransition({.from = "Idle", .to = "Target", .conditions = {k.condition}});
    Animator* a = GameObject::create("x")->addComponent<Animator>(c);
    k.miss(*a);
    // Several frames for the miss show that the transition stays shut; after the hit a single
    // frame must be enough.
    local.frames(3);
    EXPECT_TRUE(a->isName("Idle")) << k.label << ": must not fire while the condition fails";
    k.hit(*a);
    local.frames(1);
    EXPECT_EQ(a->currentStateName(), "Target") << k.label;
  }
}

TEST_F(AnimTest, TriggerIsConsumedByItsTransitionAndKeptUntilAllConditionsHold) {
  auto c = idleAndTarget();
  c->addTrigger("hit").addBool("armed");
  // While armed is false the failed attempt must leave the trigger set, or arming later would find
  // nothing to fire on.
  c->addTransition({.from = "Idle", .to = "Target",
                    .conditions = {AnimatorCondition::trigger("hit"), AnimatorCondition::isTrue("armed")}});
  // The way back listens to the same trigger. If entering Target left it set, this transition
  // would fire in the next frames and expose it.
  c->addTransition({.from = "Target", .to = "Idle", .conditions = {AnimatorCondition::trigger("hit")}});
  Animator* a = make(c);
  a->setTrigger("hit");
  h.frames(4);
  EXPECT_TRUE(a->isName("Idle")) << "armed is false";
  a->setBool("armed", true);
  h.frames(1);
  EXPECT_TRUE(a->isName("Target")) << "the trigger waited for the other condition";
  h.frames(3);
  EXPECT_TRUE(a->isName("Target")) << "the trigger was consumed, so Target -> Idle must not fire";
  a->setTrigger("hit");
  h.frames(1);
  EXPECT_TRUE(a->isName("Idle"));
}

TEST_F(AnimTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  auto c = idleAndTarget();
  c->addInt("n");
  // Leaving out from makes this an any-state transition, so it is also considered while Target
  // itself is playing.
  c->addTransition({.to = "Target", .conditions = {AnimatorCondition::equals("n", 1)}});
  Animator* a = make(c);
  a->setInteger("n", 1);
  h.frames(1);
  ASSERT_TRUE(a->isName("Target"));
  // The frame that takes the transition also advances Target by 0.125, so with these three the
  // time is 4 x 0.125 = 0.5. Entering again on each frame would hold it at 0.125.
  h.frames(3);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f) << "held condition must not re-enter Target every frame";
}

TEST_F(AnimTest, ExitTimeOnLoopWaitsForThePointAndCarriesLeftoverTime) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("go");
  c->addState({.name = "Walk", .duration = 1, .loop = true});
  c->addState({.name = "Next", .duration = 1, .loop = true});
  // On a looping state the exit point comes round once per pass, at 0.5, 1.5, 2.5 and so on. The
  // condition must hold when a frame crosses it; turning true in between only arms the next
  // crossing.
  c->addTransition({.from = "Walk", .to = "Next", .conditions = {AnimatorCondition::isTrue("go")},
                    .hasExitTime = true, .exitTime = 0.5f});
  Animator* a = make(c);
  h.frames(5);  // 0.625: the point 0.5 passed while go was false
  a->setBool("go", true);
  h.frames(6);  // 1.375
  EXPECT_TRUE(a->isName("Walk")) << "the next crossing is at 1.5";
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.375f) << "passes count in the normalized time";
  h.setStep(0.25f);
  h.frames(1);  // 1.625: crosses 1.5 with 0.125 left over
  EXPECT_TRUE(a->isName("Next"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);
}

TEST_F(AnimTest, ExitTimeOnOneShotStaysOpenAfterTheEnd) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("go");
  c->addState({.name = "Shot", .duration = 0.5f});
  c->addState({.name = "After", .duration = 1, .loop = true});
  // Exit time is a fraction of the state's duration: 1 means the end of Shot, reached after 0.5 s
  // or four frames.
  c->addTransition({.from = "Shot", .to = "After", .conditions = {AnimatorCondition::isTrue("go")},
                    .hasExitTime = true, .exitTime = 1});
  Animator* a = make(c);
  a->setBool("go", true);
  h.frames(3);
  EXPECT_TRUE(a->isName("Shot")) << "0.375 of 0.5 s";
  h.frames(1);
  EXPECT_TRUE(a->isName("After")) << "fires at the end itself";

  // The explicit time 0 puts Shot back at its start, and go is cleared before a frame runs so that
  // it can pass its end without leaving.
  a->play("Shot", 0);
  a->setBool("go", false);
  // Eight frames are 1 s, twice the 0.5 s duration, hence the normalized time of 2.
  h.frames(8);
  EXPECT_TRUE(a->isName("Shot")) << "stays on its last frame";
  EXPECT_FLOAT_EQ(a->normalizedTime(), 2.0f) << "keeps counting past 1 like the engines";
  a->setBool("go", true);
  h.frames(1);
  EXPECT_TRUE(a->isName("After")) << "the exit time stays reached on a one-shot";
}

TEST_F(AnimTest, OneShotGoesToItsNextStateOrHoldsItsLastFrame) {
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Idle", .duration = 1, .loop = true});
  // With next set, the state moves on at its end without a transition. The 0.5 s step uses 0.375 s
  // here and hands the remaining 0.125 s to Idle.
  c->addState({.name = "Hit", .duration = 0.375f, .next = "Idle"});
  // Without next or loop there is nowhere to go, so Die remains the current state however long it
  // runs.
  c->addState({.name = "Die", .duration = 0.375f});
  Animator* a = make(c);
  a->play("Hit");
  h.setStep(0.5f);
  h.frames(1);
  EXPECT_TRUE(a->isName("Idle"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f) << "time past the end goes on into the next state";
  a->play("Die");
  h.frames(4);
  EXPECT_TRUE(a->isName("Die"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 2.0f / 0.375f) << "time past the end still counts"; // 4 x 0.5 s
}

TEST_F(AnimTest, EventsFireOncePerPassInTimeOrderEvenWhenOneFrameSkipsSeveral) {
  auto c = std::make_shared<AnimatorController>();
  // Declared out of order on purpose.
  c->addState({.name = "Loop", .duration = 1, .loop = true,
               .events = {{0.8f, "b", {}}, {0.3f, "a", {}}}});
  Animator* a = make(c);
  // One step covers two and a half passes: a at 0.3, b at 0.8, a at 1.3, b at 1.8, a at 2.3. The b
  // at 2.8 is not reached yet and comes first in the frames below.
  h.setStep(2.5f);
  h.frames(1);
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 2.5f);
  journal->calls.clear();
  h.setStep(0.125f);
  h.frames(8);  // 2.5 -> 3.5: passes 0.8 once and 3.3 once
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(AnimTest, EventsAtTheEndOfAOneShotAndAcrossTheNextStateKeepOrder) {
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Idle", .duration = 1, .loop = true, .events = {{0.2f, "say", std::string("idle")}}});
  // The event at 0 must fire on the first advance although no time lies before it, and the one at
  // the end must fire before any event of Idle.
  c->addState({.name = "Hit", .duration = 0.5f, .next = "Idle",
               .events = {{0.5f, "say", std::string("end")}, {0.0f, "say", std::string("start")}}});
  // Idle was added first and would otherwise be the starting state.
  c->setDefaultState("Hit");
  make(c);
  h.setStep(0.75f);  // Hit fully, then 0.25 s of Idle
  h.frames(1);
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"say:start", "say:end", "say:idle"}));
  h.setStep(0.125f);
  h.frames(4);  // Idle 0.25 -> 0.75: nothing due
  EXPECT_EQ(journal->calls.size(), 3u) << "the end event of the one-shot fires once";
}

TEST_F(AnimTest, EventThatChangesStateEndsTheOldStatesWalk) {
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "A", .duration = 1, .loop = true, .events = {{0.25f, "jump", {}}, {0.6f, "a", {}}}});
  c->addState({.name = "B", .duration = 1, .loop = true, .events = {{0.1f, "b", {}}}});
  Animator* a = make(c);
  // Calls play from inside an event, while the animator is still working through A's events for
  // this frame.
  journal->onJump = [a] { a->play("B"); };
  h.setStep(1.0f);
  h.frames(1);
  // B's event at 0.1 is missing too: the rest of the 1 s step after the jump at 0.25 is not spent
  // in B, which starts advancing on the next frame.
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"jump"})) << "A's later event belongs to a pass that ended";
  EXPECT_TRUE(a->isName("B"));
  h.frames(1);
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"jump", "b"}));
}

TEST_F(AnimTest, PlaySameStateContinuesAndPlayAtTimeRestartsSkippingEarlierEvents) {
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Idle", .duration = 1, .loop = true});
  c->addState({.name = "Clip", .duration = 1, .loop = true, .events = {{0.2f, "a", {}}, {0.7f, "b", {}}}});
  Animator* a = make(c);
  a->play("Clip");
  h.frames(2);
  a->play("Clip");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f) << "play of the playing state goes on";
  // Giving a time forces a jump even within the playing state. The event at 0.2 lies behind the
  // new position and is not made up for, so only the one at 0.7 follows.
  a->play("Clip", 0.5f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  journal->calls.clear();
  h.frames(3);  // 0.5 -> 0.875
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"b"}));
  log::startCapture();
  // An unknown state is only a warning; the current state plays on.
  a->play("Nope");
  EXPECT_TRUE(anyLineHas(log::stopCapture(), "no state \"Nope\""));
  EXPECT_TRUE(a->isName("Clip"));
}

TEST_F(AnimTest, DisabledPausesDeactivatedStartsOverAndSpeedAndTimeModeApply) {
  auto c = idleAndTarget();
  c->addInt("n");
  Animator* a = make(c);
  a->play("Target");
  a->setInteger("n", 4);
  h.frames(2);
  // Disabling the component and deactivating its object differ: the first keeps state, time and
  // parameters for later, the second loses them once the object is active again.
  a->setEnabled(false);
  h.frames(4);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f) << "a disabled animator does not advance";
  a->setEnabled(true);
  h.frames(1);
  EXPECT_TRUE(a->isName("Target")) << "enabling again resumes";
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);

  obj->setActive(false);
  h.frames(2);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f) << "an inactive object's animator does not advance";
  // The reset happens within this call, as the checks below run before another frame.
  obj->setActive(true);
  EXPECT_TRUE(a->isName("Idle")) << "reactivation starts over in the default state";
  EXPECT_EQ(a->getInteger("n"), 0) << "with default parameters";

  // Speed multiplies the step: from the fresh start, 0.125 x 2 = 0.25.
  a->speed = 2;
  h.frames(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  Time::timeScale = 0;
  h.frames(2);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f) << "scaled time is stopped";
  // Speed still applies in this mode, so one frame adds 0.25 to the 0.25 held while time stood
  // still.
  a->unscaledTime = true;
  h.frames(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f) << "unscaled mode runs on real time";
}

TEST_F(AnimTest, CopiesShareTheControllerButNotTheirState) {
  auto c = idleAndTarget();
  c->addInt("n");
  Animator* a = make(c);
  a->setInteger("n", 2);
  a->play("Target");
  // The copy takes the parameter values of the moment, here 2 and not the declared default 0;
  // after that, writes to one do not reach the other.
  GameObject* copy = instantiate(obj);
  Animator* b = copy->getComponent<Animator>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->controller(), a->controller());
  EXPECT_EQ(b->getInteger("n"), 2);
  b->setInteger("n", 9);
  b->play("Idle");
  h.frames(1);
  EXPECT_EQ(a->getInteger("n"), 2);
  EXPECT_TRUE(a->isName("Target"));
  EXPECT_TRUE(b->isName("Idle"));
  EXPECT_FLOAT_EQ(b->normalizedTime(), 0.125f) << "the copy is advanced by the system too";
  // A frame runs before the count is read, so that the destruction has taken effect.
  destroy(copy);
  h.frames(1);
  EXPECT_EQ(Engine::current().system<AnimatorSystem>().count(), 1u) << "the destroyed copy left the system";
}

TEST_F(AnimTest, ControllerWithBadReferencesWarnsOnce) {
  auto c = idleAndTarget();
  c->addTransition({.from = "Idle", .to = "Ghost", .conditions = {AnimatorCondition::isTrue("missing")}});
  // Capture begins before the animator is made, because both warnings are issued as it receives
  // the controller.
  log::startCapture();
  Animator* a = make(c);
  h.frames(3);
  auto lines = log::stopCapture();
  EXPECT_TRUE(anyLineHas(lines, "unknown state \"Ghost\""));
  EXPECT_TRUE(anyLineHas(lines, "unknown parameter \"missing\""));
  EXPECT_EQ(lines.size(), 2u) << "checked when the controller is set, not every frame";
  EXPECT_TRUE(a->isName("Idle"));
}

TEST_F(AnimTest, TransitionsAreTriedAnyStateFirstThenTheStatesOwnInOrderAndFollowAChangedController) {
  auto c = idleAndTarget();
  c->addState({.name = "Other", .duration = 1, .loop = true});
  c->addState({.name = "Last", .duration = 1, .loop = true});
  c->addBool("go").addBool("any");
  // Declared before the any-state one, but tried after it; one from another state never applies here.
  c->addTransition({.from = "Target", .to = "Idle", .conditions = {AnimatorCondition::isTrue("go")}});
  c->addTransition({.from = "Idle", .to = "Other", .conditions = {AnimatorCondition::isTrue("go")}});
  c->addTransition({.from = "Idle", .to = "Target", .conditions = {AnimatorCondition::isTrue("go")}});
  c->addTransition({.to = "Last", .conditions = {AnimatorCondition::isTrue("any")}});
  Animator* a = make(c);
  a->setBool("go", true);
  a->setBool("any", true);
  h.frames(1);
  EXPECT_TRUE(a->isName("Last")) << "the any-state transition comes first";
  // Cleared before returning to Idle, or the any-state transition would win again and Idle's own
  // would not be tried.
  a->setBool("any", false);
  a->play("Idle");
  h.frames(1);
  EXPECT_TRUE(a->isName("Other")) << "the first of Idle's own, in declaration order";
  // Added while the controller is in use: a parameter and a state after the transitions that name them.
  c->addTransition({.from = "Other", .to = "Late", .conditions = {AnimatorCondition::isTrue("late")}});
  h.frames(1);
  EXPECT_TRUE(a->isName("Other")) << "no state Late and no parameter late yet";
  c->addState({.name = "Late", .duration = 1, .loop = true});
  c->addBool("late", true);
  // Has the animator take in the state and parameter added since it was set up. The parameter late
  // defaults to true, so the transition needs no further write and fires on the next frame.
  a->rebind();
  a->play("Other");
  h.frames(1);
  EXPECT_TRUE(a->isName("Late"));
}
