/*
 * Tests calls made by name: a component exposes methods under strings, and delayed invokes and
 * messages look them up there. The fixture's Callee logs what reached it, while the harness moves
 * the clock so that a test can look just before and just after a call is due. Pending invokes are
 * also counted on the engine, which shows whether they went with their object.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace engine;

namespace {
struct Callee : Component {
  std::vector<std::string> calls;
  float lastFloat = 0;
  std::string lastText;
  // The names are registered on construction, so they are in place before a test can invoke them.
  Callee() {
    expose("ping", &Callee::ping);
    expose("setFloat", &Callee::setFloat);
    expose("setText", &Callee::setText);
  }
  void ping() { calls.push_back("ping@" + std::to_string(Time::frameCount)); }
  void setFloat(float f) { lastFloat = f; calls.push_back("float"); }
  void setText(const std::string& s) { lastText = s; }
};
struct CallTest : ::testing::Test {
  harness::Harness h;
  Callee* c = nullptr;
  void SetUp() override { c = GameObject::create("c")->addComponent<Callee>(); }
};
}  // namespace

TEST_F(CallTest, InvokeAfterDelayAndZeroDelayWaitsAFrame) {
  c->invoke("ping", 0.5f);
  EXPECT_TRUE(c->isInvoking("ping"));
  // 0.48 s is 24 steps of 0.02 s, one short of the 0.5 s delay; the next step makes the call due.
  h.advance(0.48);
  EXPECT_TRUE(c->calls.empty());
  h.advance(0.02);
  EXPECT_EQ(c->calls.size(), 1u);
  EXPECT_FALSE(c->isInvoking());
  int64_t f = Time::frameCount;
  c->invoke("ping", 0);
  h.frames(1);
  EXPECT_EQ(c->calls.back(), "ping@" + std::to_string(f + 1));
}

TEST_F(CallTest, InvokeRepeatingAndCancel) {
  c->invokeRepeating("ping", 0.1f, 0.2f);
  h.advance(0.5);
  EXPECT_EQ(c->calls.size(), 3u) << "at 0.1, 0.3 and 0.5";
  c->cancelInvoke("ping");
  h.advance(1.0);
  EXPECT_EQ(c->calls.size(), 3u);
  c->invoke("ping", 0.1f);
  c->invoke("setFloat", 0.1f);
  // Without a name this cancels both pending calls, ping and setFloat.
  c->cancelInvoke();
  h.advance(0.2);
  EXPECT_EQ(c->calls.size(), 3u);
}

// Calls listed after earlier ones have run or been cancelled (and left the list) are still seen, cancelled
// and dropped with their object.
TEST_F(CallTest, CallsListedAfterEarlierOnesWentAreSeenAndCancelled) {
  for (const bool cancelFirst : {false, true}) {
    SCOPED_TRACE(cancelFirst);
    c->calls.clear();
    c->invoke("ping", 0.1f);
    if (cancelFirst) c->cancelInvoke("ping");
    h.advance(0.3);
    ASSERT_EQ(c->calls.size(), cancelFirst ? 0u : 1u);
    ASSERT_FALSE(c->isInvoking());
    c->invoke("ping", 0.1f);
    EXPECT_TRUE(c->isInvoking());
    EXPECT_TRUE(c->isInvoking("ping"));
    c->cancelInvoke();
    EXPECT_FALSE(c->isInvoking());
    h.advance(0.3);
    EXPECT_EQ(c->calls.size(), cancelFirst ? 0u : 1u);
  }
  // A repeating call does not run out by itself, so a count of 0 afterwards shows that destroying
  // the object removed it.
  c->invokeRepeating("ping", 0.1f, 0.1f);
  destroy(c->gameObject());
  h.advance(0.3);
  EXPECT_EQ(h.engine().invokeCount(), 0u);
}

TEST_F(CallTest, InvokeGoesOnWhileDisabledAndEndsWithTheObject) {
  c->invoke("ping", 0.1f);
  c->setEnabled(false);
  h.advance(0.1);
  EXPECT_EQ(c->calls.size(), 1u);
  c->invoke("ping", 0.1f);
  destroy(c->gameObject());
  h.advance(0.2);
  EXPECT_EQ(h.engine().invokeCount(), 0u);
}

TEST_F(CallTest, SendMessageConvertsArgumentsAndReachesEveryComponent) {
  auto* second = c->gameObject()->addComponent<Callee>();
  c->gameObject()->sendMessage("setFloat", 3);  // an int reaches a float parameter
  EXPECT_EQ(c->lastFloat, 3.0f);
  EXPECT_EQ(second->lastFloat, 3.0f);
  c->gameObject()->sendMessage("setText", "hello");  // a C string reaches a string parameter
  EXPECT_EQ(c->lastText, "hello");
}

TEST_F(CallTest, UnknownNameOrWrongArgumentWarnsAndDoesNothing) {
  log::startCapture();
  c->invoke("nope", 0);
  h.frames(1);
  c->gameObject()->sendMessage("nope");
  c->gameObject()->sendMessage("setFloat", std::string("x"));
  auto lines = log::stopCapture();
  // One warning each for the unknown invoke, the unknown message and the string sent to a float
  // parameter.
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_TRUE(c->calls.empty());
}

TEST_F(CallTest, BroadcastReachesActiveChildrenOnly) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  a->transform()->setParent(c->transform());
  b->transform()->setParent(c->transform());
  auto* ca = a->addComponent<Callee>();
  auto* cb = b->addComponent<Callee>();
  b->setActive(false);
  c->gameObject()->broadcastMessage("ping");
  EXPECT_EQ(c->calls.size(), 1u);
  EXPECT_EQ(ca->calls.size(), 1u);
  EXPECT_TRUE(cb->calls.empty());
  // Climbs from a to its parent c, converting the double to float; 2.5 is exact in both types, so
  // the equality check holds.
  a->sendMessageUpwards("setFloat", 2.5);
  EXPECT_EQ(c->lastFloat, 2.5f);
}
