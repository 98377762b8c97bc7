/*
 * Tests coroutine routines that components run on the engine: when a wait ends, in what order
 * waits ending in one frame resume, and what stops a routine. A component method returns a
 * Routine, startRoutine runs it to its first wait, and later frames resume it as the harness
 * advances the clock. Progress is read from logs, counters and flags, and routineCount() at zero
 * shows that the engine holds no routine any more. Tests of the order within a frame widen the
 * step to 0.1 s so that several waits end together.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace engine;

namespace {
struct Host : Component {
  std::vector<std::string> log;
  // The id is taken by value so that it is copied into the coroutine frame; a reference could
  // dangle once the first wait suspends the routine and the caller's temporary is gone.
  Routine steps(std::string id, double first, double second) {
    log.push_back(id + "0");
    co_await wait(first);
    log.push_back(id + "1");
    co_await wait(second);
    log.push_back(id + "2");
  }
  Routine zeroWait() {
    log.push_back("before@" + std::to_string(Time::frameCount));
    co_await wait(0);
    log.push_back("after@" + std::to_string(Time::frameCount));
  }
};

struct RoutineTest : ::testing::Test {
  harness::Harness h;
  Host* host = nullptr;
  void SetUp() override { host = GameObject::create("host")->addComponent<Host>(); }
};

// Sets a flag when destroyed, to see that a stopped routine's frame is really freed.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};
}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWait) {
  host->startRoutine(host->steps("a", 1, 1));
  EXPECT_EQ(host->log, (std::vector<std::string>{"a0"}));
}

TEST_F(RoutineTest, ZeroWaitStillWaitsOneFrame) {
  h.frames(1);
  host->startRoutine(host->zeroWait());
  // startRoutine has already run the code before the wait, so "before" carries this frame number
  // and "after" the next.
  int64_t f = Time::frameCount;
  h.frames(1);
  EXPECT_EQ(host->log[0], "before@" + std::to_string(f));
  EXPECT_EQ(host->log[1], "after@" + std::to_string(f + 1));
}

TEST_F(RoutineTest, WaitsUseScaledTimeAndRealtimeIgnoresTheScale) {
  Time::timeScale = 0.5f;
  struct Waiter : Component {
    bool scaled = false, real = false;
    Routine a() { co_await wait(1.0); scaled = true; }
    Routine b() { co_await waitRealtime(1.0); real = true; }
  };
  auto* w = GameObject::create("w")->addComponent<Waiter>();
  w->startRoutine(w->a());
  w->startRoutine(w->b());
  // One second of harness time ends the realtime wait but moves scaled time by 0.5 s; the second
  // advance brings it to 1.0.
  h.advance(1.0);
  EXPECT_TRUE(w->real);
  EXPECT_FALSE(w->scaled);
  h.advance(1.0);
  EXPECT_TRUE(w->scaled);
}

TEST_F(RoutineTest, ExactTimingOnFixedSteps) {
  host->startRoutine(host->steps("a", 0.2, 0.2));
  h.advance(0.18);
  EXPECT_EQ(host->log.back(), "a0");
  h.advance(0.02);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "a1"), 1) << "0.2 s on 0.02 s steps ends on frame 10";
}

TEST_F(RoutineTest, SameFrameResumesFollowEndTimeThenBeginOrder) {
  // b's wait ends earlier inside the same frame than a's; c and d end at the same instant, c began waiting first.
  struct Order : Component {
    std::vector<std::string>* out;
    Routine r(std::string id, double s) { co_await wait(s); out->push_back(id); }
  };
  std::vector<std::string> out;
  auto* o = GameObject::create("o")->addComponent<Order>();
  o->out = &out;
  // One step has to cover all four waits. At 0.02 s they would end on frames 3, 4 and 5, and the
  // order inside a single frame would go untested.
  h.setStep(0.1f);
  o->startRoutine(o->r("a", 0.09));
  o->startRoutine(o->r("b", 0.05));
  o->startRoutine(o->r("c", 0.07));
  o->startRoutine(o->r("d", 0.07));
  h.frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndOuterResumesAfterIt) {
  struct Nest : Component {
    std::vector<std::string> log;
    Routine inner() { log.push_back("in0"); co_await wait(0.1); log.push_back("in1"); }
    // Awaiting inner() runs it at once to its own wait, so in0 is logged during startRoutine; when
    // inner ends, outer goes on in the same frame.
    Routine outer() { log.push_back("out0"); co_await inner(); log.push_back("out1"); }
  };
  auto* n = GameObject::create("n")->addComponent<Nest>();
  n->startRoutine(n->outer());
  EXPECT_EQ(n->log, (std::vector<std::string>{"out0", "in0"}));
  h.advance(0.1);
  EXPECT_EQ(n->log, (std::vector<std::string>{"out0", "in0", "in1", "out1"}));
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST_F(RoutineTest, StoppingTheOuterRoutineFreesTheNestedOne) {
  static bool innerFreed = false, outerFreed = false;
  struct Nest : Component {
    Routine inner() { Guard g{&innerFreed}; co_await wait(10); }
    Routine outer() { Guard g{&outerFreed}; co_await inner(); }
  };
  auto* n = GameObject::create("n")->addComponent<Nest>();
  auto handle = n->startRoutine(n->outer());
  EXPECT_TRUE(handle.running());
  // Both routines are suspended here, so the stop can free their frames before it returns; the
  // guards' flags are read with no engine frame in between.
  n->stopRoutine(handle);
  EXPECT_TRUE(innerFreed);
  EXPECT_TRUE(outerFreed);
  EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
  host->startRoutine(host->steps("a", 0.1, 0.1));
  host->setEnabled(false);
  h.advance(0.1);
  EXPECT_EQ(host->log.back(), "a1") << "disabling the component alone does not stop it";
  host->gameObject()->setActive(false);
  host->gameObject()->setActive(true);
  // The second wait would have ended 0.1 s in, so a2 still missing after 0.3 s shows that
  // reactivation does not resume the routine.
  h.advance(0.3);
  EXPECT_EQ(host->log.back(), "a1");

  auto* other = GameObject::create("o")->addComponent<Host>();
  other->startRoutine(other->steps("b", 0.1, 0.1));
  destroy(other->gameObject());
  h.advance(0.3);
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->setActive(false);
  log::startCapture();
  auto handle = host->startRoutine(host->steps("a", 0.1, 0.1));
  auto lines = log::stopCapture();
  EXPECT_FALSE(handle.running());
  // Calling steps() made the Routine, yet a0 is missing: the body does not run until startRoutine
  // accepts it.
  EXPECT_TRUE(host->log.empty());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("inactive"), std::string::npos);
}

TEST_F(RoutineTest, StopByNameAndStopAll) {
  struct Named : Component {
    int ticks = 0;
    Named() { exposeRoutine("ticker", &Named::ticker); }
    Routine ticker() {
      for (;;) {
        co_await wait(0.1);
        ++ticks;
      }
    }
  };
  auto* n = GameObject::create("n")->addComponent<Named>();
  n->startRoutine("ticker");
  // The same name may run twice at once: both tick at 0.1 s, giving 2, and the stop by name below
  // ends both.
  n->startRoutine("ticker");
  h.advance(0.1);
  EXPECT_EQ(n->ticks, 2);
  n->stopRoutine("ticker");
  h.advance(0.3);
  EXPECT_EQ(n->ticks, 2);
  n->startRoutine(n->ticker());
  n->stopAllRoutines();
  h.advance(0.3);
  EXPECT_EQ(n->ticks, 2);
}

// A component's routines are stopped with it however its earlier ones ended: run to their end, stopped from
// outside, or stopping themselves while they run.
TEST_F(RoutineTest, RoutinesStartedAfterEarlierOnesEndedStopWithTheirObject) {
  struct Ender : Component {
    int ticks = 0;
    Routine once() { co_await wait(0.1); }
    Routine selfStopping() {
      co_await wait(0.1);
      stopAllRoutines();
      co_await wait(0.1);
    }
    Routine ticker() {
      for (;;) {
        co_await wait(0.1);
        ++ticks;
      }
    }
  };
  enum class End { RunsOut, StoppedFromOutside, StopsItself };
  for (End end : {End::RunsOut, End::StoppedFromOutside, End::StopsItself}) {
    SCOPED_TRACE(static_cast<int>(end));
    auto* c = GameObject::create("ender")->addComponent<Ender>();
    // Two rounds, so that the routine under test starts after more than one earlier routine has
    // ended.
    for (int i = 0; i < 2; ++i) {
      if (end == End::RunsOut) c->startRoutine(c->once());
      if (end == End::StopsItself) c->startRoutine(c->selfStopping());
      if (end == End::StoppedFromOutside) {
        c->startRoutine(c->ticker());
        c->stopAllRoutines();
      }
      h.advance(0.5);
    }
    EXPECT_EQ(h.engine().routineCount(), 0u);
    c->startRoutine(c->ticker());
    h.advance(0.1);
    ASSERT_EQ(c->ticks, 1);
    c->gameObject()->setActive(false);
    h.advance(0.3);
    EXPECT_EQ(c->ticks, 1) << "deactivating the object stops the new routine";
    c->gameObject()->setActive(true);
    c->startRoutine(c->ticker());
    // The ticker loops without end, so a count of 0 below means that the destroy stopped it.
    destroy(c->gameObject());
    h.advance(0.3);
    EXPECT_EQ(h.engine().routineCount(), 0u) << "destroying the object stops the new routine";
  }
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrDestroysItsObjectEndsCleanly) {
  static bool freed = false;
  struct Self : Component {
    int after = 0;
    Routine r() {
      Guard g{&freed};
      co_await wait(0.1);
      // Stops the routine from inside its own body, and the next line deactivates its object as
      // well. The frame has to live until the body reaches its next wait; then it is freed, which
      // sets the flag, and ++after is not reached.
      stopAllRoutines();
      gameObject()->setActive(false);
      co_await wait(0.1);
      ++after;
    }
  };
  auto* s = GameObject::create("s")->addComponent<Self>();
  s->startRoutine(s->r());
  h.advance(0.5);
  EXPECT_TRUE(freed);
  EXPECT_EQ(s->after, 0);
}

TEST_F(RoutineTest, UntilEndOfFrameAndAwaitingAStartedRoutine) {
  struct Multi : Component {
    bool flag = false;
    std::vector<std::string> log;
    Routine waitFlag() { co_await until([this] { return flag; }); log.push_back("flag"); }
    Routine eof() { co_await endOfFrame(); log.push_back("eof"); }
    Routine child() { co_await wait(0.2); log.push_back("child"); }
    // Awaits the handle of a routine started on its own, unlike co_await child(), which would run
    // it nested in this one.
    Routine parent() { co_await startRoutine(child()); log.push_back("parent"); }
    void lateUpdate() override { log.push_back("late"); }
  };
  auto* m = GameObject::create("m")->addComponent<Multi>();
  h.frames(1);
  m->log.clear();
  m->startRoutine(m->waitFlag());
  m->startRoutine(m->eof());
  m->startRoutine(m->parent());
  h.frames(1);
  // endOfFrame resumes after lateUpdate, and the unmet condition and the 0.2 s wait add nothing
  // yet.
  EXPECT_EQ(m->log, (std::vector<std::string>{"late", "eof"}));
  m->flag = true;
  h.advance(0.2);
  EXPECT_NE(std::find(m->log.begin(), m->log.end(), "flag"), m->log.end());
  auto child = std::find(m->log.begin(), m->log.end(), "child");
  ASSERT_NE(child, m->log.end());
  // Searching from child's position on checks the order too: parent has to come after it.
  EXPECT_NE(std::find(child, m->log.end(), "parent"), m->log.end());
}

TEST_F(RoutineTest, ExceptionStopsTheRoutineAndIsLogged) {
  struct Thrower : Component {
    bool after = false;
    Routine r() {
      co_await wait(0.1);
      throw std::runtime_error("boom");
      after = true;
    }
  };
  auto* t = GameObject::create("t")->addComponent<Thrower>();
  t->startRoutine(t->r());
  // The throw happens at 0.1 s, when the engine resumes the routine inside advance, so that is the
  // call to capture; the exception must not escape it.
  log::startCapture();
  h.advance(0.2);
  auto lines = log::stopCapture();
  EXPECT_FALSE(t->after);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

// Waits of every kind that end in one frame resume by when they ended, then by when they began: a timer that
// ran out earlier in the frame goes before the waits that end with the frame itself.
TEST_F(RoutineTest, WaitsOfEveryKindEndingInOneFrameResumeByEndThenBeginOrder) {
  struct Order : Component {
    std::vector<std::string>* out;
    // True from the start, so the condition holds at its first check and this wait ends with the
    // frame.
    bool go = true;
    Routine seconds(std::string id, double s) { co_await wait(s); out->push_back(id); }
    Routine realtime(std::string id, double s) { co_await waitRealtime(s); out->push_back(id); }
    Routine next(std::string id) { co_await nextFrame(); out->push_back(id); }
    Routine flag(std::string id) { co_await until([this] { return go; }); out->push_back(id); }
  };
  std::vector<std::string> out;
  auto* o = GameObject::create("o")->addComponent<Order>();
  o->out = &out;
  h.setStep(0.1f);
  o->startRoutine(o->next("next"));
  o->startRoutine(o->seconds("s2", 0.08));
  o->startRoutine(o->realtime("real", 0.05));
  o->startRoutine(o->seconds("s1", 0.05));
  o->startRoutine(o->flag("until"));
  o->startRoutine(o->seconds("later", 0.2));
  h.frames(1);
  // The two scaled timers come first by end time, 0.05 before 0.08. The other three end with the
  // frame and follow their start order, so real comes after next although its 0.05 s ran out
  // earlier.
  EXPECT_EQ(out, (std::vector<std::string>{"s1", "s2", "next", "real", "until"}));
  h.frames(1);
  EXPECT_EQ(out.back(), "later");
}

// A wait of no time begun during a frame ends on the next one, and the timers behind it in the same frame still
// end on time.
TEST_F(RoutineTest, ZeroWaitBegunDuringAFrameHoldsNoOtherTimerBack) {
  struct Starter : Component {
    std::vector<std::string> log;
    bool arm = false;
    Routine zero() { co_await wait(0); log.push_back("zero@" + std::to_string(Time::frameCount)); }
    Routine step() { co_await wait(0.02); log.push_back("step@" + std::to_string(Time::frameCount)); }
    void update() override {
      // The exchange clears the flag as it reads it, so one zero wait begins, in the middle of the
      // frame.
      if (std::exchange(arm, false)) startRoutine(zero());
    }
  };
  auto* s = GameObject::create("s")->addComponent<Starter>();
  h.frames(1);
  // Ends within the clock's slack after this frame's time, so it sits behind the zero wait on the timers.
  s->startRoutine(s->step());
  s->arm = true;
  // The frame about to run. step began before it and ends on it; zero begins during it and ends on
  // f + 1.
  const int64_t f = Time::frameCount + 1;
  h.frames(1);
  EXPECT_EQ(s->log, (std::vector<std::string>{"step@" + std::to_string(f)}));
  h.frames(1);
  EXPECT_EQ(s->log.back(), "zero@" + std::to_string(f + 1));
}

// Stopping routines, and the sweep of finished ones, leave every other routine's wait to end on its frame.
TEST_F(RoutineTest, StoppedAndFinishedRoutinesLeaveTheOthersOnTime) {
  struct Timed : Component {
    std::vector<std::pair<int, int64_t>> ended;  // which routine, on which frame
    Routine r(int id, double s) {
      co_await wait(s);
      ended.push_back({id, Time::frameCount});
    }
  };
  auto* t = GameObject::create("t")->addComponent<Timed>();
  h.setStep(0.1f);
  // The second round runs on an engine that has already stopped and finished the routines of the
  // first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    t->ended.clear();
    const int64_t start = Time::frameCount;
    std::vector<RoutineHandle> handles;
    // Waits are 0.05, 0.15 and so on up to 0.75 s, half a step short of a frame's time, so wait i
    // ends on frame i with room for rounding.
    for (int i = 1; i <= 8; ++i) handles.push_back(t->startRoutine(t->r(i, i * 0.1 - 0.05)));
    // Stops 1, 3, 5 and 7, leaving the even ones between them to end on frames 2, 4, 6 and 8.
    for (int i = 1; i <= 8; i += 2) t->stopRoutine(handles[i - 1]);
    h.frames(8);
    EXPECT_EQ(t->ended, (std::vector<std::pair<int, int64_t>>{{2, start + 2}, {4, start + 4}, {6, start + 6},
                                                              {8, start + 8}}));
    EXPECT_EQ(h.engine().routineCount(), 0u);
  }
}

// Routines that wait again on each frame, its end or a condition keep resuming once a frame; one that begins to
// wait on real time after a stretch with no such waits still ends.
TEST_F(RoutineTest, RoutinesWaitingEachFrameKeepResuming) {
  struct Loops : Component {
    int frames = 0, ends = 0, checks = 0;
    bool real = false;
    Routine onFrames() {
      for (;;) {
        co_await nextFrame();
        ++frames;
      }
    }
    Routine onEnds() {
      for (;;) {
        co_await endOfFrame();
        ++ends;
      }
    }
    Routine onChecks() {
      for (;;) {
        // A condition that already holds still costs a frame; otherwise this loop would not give
        // control back.
        co_await until([] { return true; });
        ++checks;
      }
    }
    Routine onRealtime() {
      co_await waitRealtime(0.05);
      real = true;
    }
  };
  auto* l = GameObject::create("l")->addComponent<Loops>();
  l->startRoutine(l->onFrames());
  l->startRoutine(l->onEnds());
  l->startRoutine(l->onChecks());
  h.frames(5);
  EXPECT_EQ(l->frames, 5);
  EXPECT_EQ(l->ends, 5);
  EXPECT_EQ(l->checks, 5);
  l->stopAllRoutines();
  h.frames(3);
  l->startRoutine(l->onRealtime());
  // The step is 0.02 s here, so two frames reach 0.04 s, short of 0.05, and the third reaches
  // 0.06.
  h.frames(2);
  EXPECT_FALSE(l->real);
  h.frames(1);
  EXPECT_TRUE(l->real);
}
