/*
 * Covers the clock, the random numbers, the log, the notes on unbuilt features and the event type.
 * Apart from events, these keep their state for the whole process, so the tests seed, clear or set
 * it themselves before relying on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace engine;

TEST(Time, StepMovesScaledAndUnscaledClocks) {
  // A step of 0.1 has no exact binary form, so the summed clocks are compared with a tolerance.
  harness::Harness h(1, 0.1f);
  h.frames(2);
  EXPECT_NEAR(Time::time, 0.2, 1e-6);
  Time::timeScale = 0;
  h.frames(3);
  EXPECT_NEAR(Time::time, 0.2, 1e-6);
  // All five frames count here, 5 × 0.1, while the scaled clock kept the 0.2 of the first two.
  EXPECT_NEAR(Time::unscaledTime, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0);
  EXPECT_NEAR(Time::unscaledDeltaTime, 0.1, 1e-6);
  EXPECT_EQ(Time::frameCount, 5);
}

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
  Random::setSeed(42);
  std::vector<int> a;
  for (int i = 0; i < 100; ++i) a.push_back(Random::range(0, 6));
  Random::setSeed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::range(0, 6), a[i]);
  std::set<int> seen(a.begin(), a.end());
  // Missing one of six values in 100 draws is very unlikely, and the fixed seed makes the outcome
  // the same on each run.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5})) << "upper bound exclusive, every value reachable";
  EXPECT_EQ(Random::range(5, 5), 5) << "an empty range gives its lower bound";
  EXPECT_EQ(Random::range(7, 3), 7);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(Random::range(-3, -2), -3);
}

namespace {
// A plain function cannot capture a test's list, so handlers reach it through this pointer. It
// must be set before an event raises them.
std::vector<std::string>* trace;
void freeA(int v) { trace->push_back("A" + std::to_string(v)); }
struct Listener {
  std::string id;
  void on(int v) { trace->push_back(id + std::to_string(v)); }
};
}  // namespace

TEST(Event, OrderSnapshotAndRemovalOfLastMatch) {
  std::vector<std::string> t;
  trace = &t;
  Event<int> e;
  e.raise(1);  // no handler: nothing happens
  Listener l{"L"};
  e.add(freeA);
  e.add(&l, &Listener::on);
  e.add(freeA);
  e.raise(1);
  EXPECT_EQ(t, (std::vector<std::string>{"A1", "L1", "A1"}));
  t.clear();
  // The handlers were A, L, A. Taking out the last leaves A, L, so the next one added runs after
  // L.
  e.remove(freeA);  // takes out the last A
  e.add("adder", [&](int v) {
    t.push_back("K" + std::to_string(v));
    e.add(freeA);  // added while raising: runs from the next raise
    e.remove(&l, &Listener::on);
  });
  e.raise(2);
  EXPECT_EQ(t, (std::vector<std::string>{"A2", "L2", "K2"})) << "the snapshot still holds L";
  t.clear();
  // The raise left A, adder, A: L went out and a new A joined the end. The lambda is removed by
  // the key it was added under, which leaves the two A's.
  e.remove("adder");
  e.raise(3);
  EXPECT_EQ(t, (std::vector<std::string>{"A3", "A3"}));
  e.remove(&l, &Listener::on);  // removing what is not there does nothing
  EXPECT_EQ(e.count(), 2u);
}

TEST(Log, LevelsFilterAndFileReceivesLines) {
  auto dir = harness::makeTempFolder("log");
  log::setFile(dir);
  log::setLevel(log::Level::Warning);
  log::startCapture();
  log::info("quiet");
  log::warning("loud");
  auto lines = log::stopCapture();
  // Level and file outlast the test, so they are set back before the first ASSERT, which could
  // leave the function early.
  log::setLevel(log::Level::Info);
  log::setFile({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("loud"), std::string::npos);
  std::ifstream in(dir / "game.log");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(content.find("[warning] loud"), std::string::npos);
  EXPECT_EQ(content.find("quiet"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(NotBuiltYet, LogsEachNameOnceInTheOrderFirstReached) {
  // A name reached by an earlier test would not log again, so the list is emptied first.
  clearNotBuiltReached();
  log::startCapture();
  EXPECT_FALSE(notBuiltYet("Kind.power")) << "a placeholder acts on nothing";
  notBuiltYet("Relay.rule");
  notBuiltYet("Kind.power");
  notBuiltYet("Relay.rule");
  const std::vector<std::string> lines = log::stopCapture();
  EXPECT_EQ(lines, (std::vector<std::string>{"[info] not built yet: Kind.power", "[info] not built yet: Relay.rule"}));
  EXPECT_EQ(notBuiltReached(), (std::vector<std::string>{"Kind.power", "Relay.rule"}));
  clearNotBuiltReached();
  EXPECT_TRUE(notBuiltReached().empty());
  log::startCapture();
  notBuiltYet("Relay.rule");
  EXPECT_EQ(log::stopCapture().size(), 1u) << "a cleared name logs again";
  clearNotBuiltReached();
}
