#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace engine;

namespace {
struct Host : Component {
  std::vector<std::string> log;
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
  EXPECT_EQ(m->log, (std::vector<std::string>{"late", "eof"}));
  m->flag = true;
  h.advance(0.2);
  EXPECT_NE(std::find(m->log.begin(), m->log.end(), "flag"), m->log.end());
  auto child = std::find(m->log.begin(), m->log.end(), "child");
  ASSERT_NE(child, m->log.end());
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
  log::startCapture();
  h.advance(0.2);
  auto lines = log::stopCapture();
  EXPECT_FALSE(t->after);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
  EXPECT_EQ(h.engine().routineCount(), 0u);
}
