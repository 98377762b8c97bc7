/*
 * Steps small scenes frame by frame through a harness and checks three layers: how bodies gain
 * velocity and move, how collider shapes are placed and overlap, and which trigger calls a contact
 * produces. The helpers place objects and attach boxes and bodies, and a contact log on an object
 * writes down what that object hears. Trigger tests move, disable or destroy things between frames
 * or from inside an enter call, run at least one more frame, then compare the logs with the
 * contacts the system still counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Harness.h"

namespace engine {
namespace {

// Seconds per harness frame, and the dt in the expected values below: ten frames cover 0.2 s.
constexpr float kStep = 0.02f;

// Writes down the trigger calls its object hears.
struct ContactLog : Component {
  std::vector<std::string> calls;
  std::function<void(Collider2D*)> onEnter;
  void onTriggerEnter2D(Collider2D* other) override {
    // Logged before the hook runs, so an enter whose hook destroys or deactivates the other object
    // is still on record.
    calls.push_back("enter " + other->name());
    if (onEnter) onEnter(other);
  }
  void onTriggerExit2D(Collider2D* other) override { calls.push_back("exit " + other->name()); }
};

GameObject* makeAt(const std::string& name, Vector2 at) {
  GameObject* g = GameObject::create(name);
  g->transform()->setPosition({at.x, at.y, 0});
  return g;
}

BoxCollider2D* addBox(GameObject* g, Vector2 size, bool trigger) {
  auto* b = g->addComponent<BoxCollider2D>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

// Gravity is off unless a test asks for it, so a body put inside a trigger stays where it was
// placed.
Rigidbody2D* addBody(GameObject* g, float gravityScale = 0) {
  auto* b = g->addComponent<Rigidbody2D>();
  b->gravityScale = gravityScale;
  return b;
}

float heightOf(const GameObject* g) { return g->transform()->position().y; }

TEST(Rigidbody2D, FallsUnderScaledGravityStepByStep) {
  const float scales[] = {0, 1, 2.5f};
  for (float scale : scales) {
    SCOPED_TRACE(scale);
    harness::Harness h(1, kStep);
    GameObject* g = makeAt("ball", {0, 10});
    auto* body = addBody(g, scale);
    h.frames(10);
    // Velocity first, then position (semi-implicit Euler): y = y0 + g·dt²·n(n+1)/2.
    const float gy = -9.81f * scale;
    EXPECT_NEAR(body->velocity.y, gy * kStep * 10, 1e-4f);
    // 55 is 1+2+...+10. At scale 1 the ball drops 9.81 x 0.0004 x 55 = 0.216, to about 9.784.
    // Moving before updating the velocity would give 45 instead of 55, a drop of 0.177, so this
    // line pins the order inside the step.
    EXPECT_NEAR(heightOf(g), 10 + gy * kStep * kStep * 55, 1e-4f);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 0);
  }
}

TEST(Rigidbody2D, ForceActsOverOneStepAndImpulseAtOnce) {
  harness::Harness h(1, kStep);
  auto* body = addBody(makeAt("ball", {0, 0}));
  body->mass = 2;
  body->addForce({0, 10});
  EXPECT_EQ(body->velocity, (Vector2{0, 0})) << "a force waits for the step";
  h.frames(1);
  // 10 over mass 2 is an acceleration of 5, and one 0.02 s step turns that into 0.1. Gravity scale
  // is 0, so nothing else adds to the velocity.
  EXPECT_NEAR(body->velocity.y, 10 / 2.0f * kStep, 1e-6f);
  EXPECT_EQ(body->pendingForce(), (Vector2{0, 0})) << "spent by the step";
  h.frames(3);
  EXPECT_NEAR(body->velocity.y, 0.1f, 1e-6f) << "not applied again";

  body->addForce({4, 0}, ForceMode2D::Impulse);
  // An impulse skips the time step: 4 / 2 = 2, readable before another frame has run.
  EXPECT_NEAR(body->velocity.x, 2, 1e-6f);
}

TEST(Rigidbody2D, KinematicUnsimulatedAndFrozenBodies) {
  harness::Harness h(1, kStep);
  auto* kin = addBody(makeAt("kin", {0, 0}), 1);
  // Gravity scale 1, a force and an impulse are all applied to the kinematic body, so the
  // unchanged velocity below shows that each of them is ignored.
  kin->isKinematic = true;
  kin->velocity = {1, 0};
  kin->addForce({0, 100});
  kin->addForce({0, 100}, ForceMode2D::Impulse);
  auto* off = addBody(makeAt("off", {0, 0}), 1);
  off->simulated = false;
  auto* inactive = addBody(makeAt("inactive", {0, 0}), 1);
  inactive->gameObject()->setActive(false);
  h.frames(5);
  EXPECT_NEAR(kin->transform()->position().x, 5 * kStep, 1e-5f) << "moves by its velocity";
  EXPECT_EQ(kin->velocity, (Vector2{1, 0})) << "no gravity, no forces";
  EXPECT_EQ(heightOf(off->gameObject()), 0);
  EXPECT_EQ(heightOf(inactive->gameObject()), 0);

  // Created after the five running frames, so this body has seen nothing but stopped time when it
  // is checked.
  auto* frozen = addBody(makeAt("frozen", {0, 0}), 1);
  frozen->addForce({0, 50});
  Time::timeScale = 0;
  h.frames(5);
  EXPECT_EQ(heightOf(frozen->gameObject()), 0);
  EXPECT_EQ(frozen->pendingForce(), (Vector2{0, 50})) << "kept for the first step that runs";
  Time::timeScale = 1;
}

TEST(Rigidbody2D, ZeroMassDoesNotDivideByZero) {
  harness::Harness h(1, kStep);
  auto* body = addBody(makeAt("ball", {0, 0}));
  // Both routes that depend on mass are used, the impulse at once and the force in the step. The
  // checks ask for a finite upward velocity and leave the exact value open.
  body->mass = 0;
  body->addForce({0, 1}, ForceMode2D::Impulse);
  body->addForce({0, 1});
  h.frames(1);
  EXPECT_TRUE(std::isfinite(body->velocity.y));
  EXPECT_GT(body->velocity.y, 0);
}

TEST(ColliderShape, OverlapsOfBoxesAndCircles) {
  using S = ColliderShape;
  // The second argument of a box is its half size: boxes at x 0 and 2 with half size 1 share the
  // edge x = 1, and that counts as overlap. The corner cases differ by distance from (1, 1): a
  // circle at (1.5, 1.5) is 0.707 away, beyond its radius of 0.6, while one at (1.4, 1.4) is 0.566
  // away and reaches it.
  const struct {
    const char* what;
    S a, b;
    bool overlap;
  } cases[] = {
      {"boxes apart", S::box({0, 0}, {1, 1}), S::box({2.5f, 0}, {1, 1}), false},
      {"boxes touching", S::box({0, 0}, {1, 1}), S::box({2, 0}, {1, 1}), true},
      {"boxes apart in y only", S::box({0, 0}, {1, 1}), S::box({0.5f, 3}, {1, 1}), false},
      {"circles overlapping", S::circle({0, 0}, 1), S::circle({1.5f, 0}, 1), true},
      {"circles apart", S::circle({0, 0}, 1), S::circle({1.5f, 1.5f}, 0.5f), false},
      {"circle by a box corner", S::box({0, 0}, {1, 1}), S::circle({1.5f, 1.5f}, 0.6f), false},
      {"circle over a box corner", S::box({0, 0}, {1, 1}), S::circle({1.4f, 1.4f}, 0.6f), true},
      {"circle inside a box", S::box({0, 0}, {3, 3}), S::circle({1, 1}, 0.1f), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.a.overlaps(c.b), c.overlap);
    // Asked both ways round, since the answer must not depend on which shape is the box and which
    // the circle.
    EXPECT_EQ(c.b.overlaps(c.a), c.overlap);
  }
}

TEST(ColliderShape, FollowsTheObjectsPlaceScaleAndTurn) {
  harness::Harness h;
  GameObject* parent = makeAt("parent", {10, 0});
  parent->transform()->setLocalScale({2, 2, 1});
  GameObject* g = GameObject::create("box");
  g->transform()->setParent(parent->transform(), false);
  auto* box = addBox(g, {2, 1}, false);
  box->offset = {1, 0};
  auto s = ColliderShape::of(*box);
  ASSERT_TRUE(s);
  // The parent's place and scale both count: 10 + 2 x 1 = 12. The half size is 2 x 2 / 2 = 2 wide
  // and 1 x 2 / 2 = 1 high.
  EXPECT_NEAR(s->centre.x, 12, 1e-4f);
  EXPECT_NEAR(s->halfSize.x, 2, 1e-4f);
  EXPECT_NEAR(s->halfSize.y, 1, 1e-4f);

  g->transform()->setLocalEulerAngles({0, 0, 90});
  // The shape is a result for the moment of the call, so it has to be fetched again after the
  // turn. At 90 degrees the scaled offset (2, 0) becomes (0, 2) and the half sizes change places.
  s = ColliderShape::of(*box);
  EXPECT_NEAR(s->centre.x, 10, 1e-4f);
  EXPECT_NEAR(s->centre.y, 2, 1e-4f) << "the offset turns with the object";
  EXPECT_NEAR(s->halfSize.x, 1, 1e-4f);
  EXPECT_NEAR(s->halfSize.y, 2, 1e-4f);

  auto* circle = makeAt("c", {0, 0})->addComponent<CircleCollider2D>();
  circle->transform()->setLocalScale({1, 3, 1});
  // A circle stays a circle under uneven scale: the y scale of 3 decides here, not the x scale of
  // 1.
  EXPECT_NEAR(ColliderShape::of(*circle)->radius, 1.5f, 1e-5f);
}

// A static trigger box at the origin and a body that can be placed anywhere.
struct TriggerScene : ::testing::Test {
  // Members are initialised in the order they are declared, so the harness must stay above the
  // objects that are created while it runs.
  harness::Harness h{1, kStep};
  GameObject* zone = makeAt("zone", {0, 0});
  BoxCollider2D* zoneBox = addBox(zone, {2, 2}, true);
  ContactLog* zoneLog = zone->addComponent<ContactLog>();
  GameObject* ball = makeAt("ball", {5, 0});
  CircleCollider2D* ballShape = ball->addComponent<CircleCollider2D>();
  Rigidbody2D* body = addBody(ball);
  ContactLog* ballLog = ball->addComponent<ContactLog>();

  // Sets the position directly and leaves the velocity alone. The zone reaches from -1 to 1 on x,
  // so 0 and 0.5 are inside it and 5 is well clear.
  void placeBall(float x) { ball->transform()->setPosition({x, 0, 0}); }
  using Calls = std::vector<std::string>;
};

TEST_F(TriggerScene, EnterOncePerEntryAndExitOnLeaving) {
  h.frames(1);
  EXPECT_TRUE(zoneLog->calls.empty());
  placeBall(0.5f);
  // Three frames inside must still give a single enter, so the contact has to be remembered from
  // one frame to the next.
  h.frames(3);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball"}));
  EXPECT_EQ(ballLog->calls, (Calls{"enter zone"}));
  EXPECT_TRUE(Physics2DSystem::instance().touching(zoneBox, ballShape));
  placeBall(5);
  h.frames(2);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball"}));
  EXPECT_EQ(ballLog->calls, (Calls{"enter zone", "exit zone"}));
  placeBall(-0.5f);
  h.frames(1);
  EXPECT_EQ(zoneLog->calls.size(), 3u) << "a new entry is a new enter";
  // One pair is one contact, although both sides hear about it.
  EXPECT_EQ(Physics2DSystem::instance().contactCount(), 1u);
}

TEST_F(TriggerScene, ABodyFlyingThroughEntersAndLeaves) {
  placeBall(-3);
  body->velocity = {10, 0};  // 0.2 a frame
  // 40 frames at 0.2 carry the ball from x = -3 to 5. The zone is 2 wide, so no single frame can
  // jump over it.
  h.frames(40);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball"}));
}

TEST_F(TriggerScene, LeavingByDisablingOrDeactivatingEndsTheContact) {
  placeBall(0);
  h.frames(1);
  ballShape->setEnabled(false);
  h.frames(1);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball"}));
  ballShape->setEnabled(true);
  h.frames(1);
  body->simulated = false;
  h.frames(1);
  EXPECT_EQ(zoneLog->calls.size(), 4u) << "an unsimulated body leaves its contacts";
  body->simulated = true;
  h.frames(1);
  ball->setActive(false);
  h.frames(1);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball", "enter ball", "exit ball", "enter ball", "exit ball"}));
  // The ball hears three enters but two exits, because the last exit comes from its own
  // deactivation. The zone hears all six.
  EXPECT_EQ(ballLog->calls.size(), 5u) << "the inactive ball hears nothing";
}

TEST_F(TriggerScene, OnlyEnabledComponentsHearContacts) {
  // This disables the listener, not the collider, so the contact still forms and the ball is told.
  zoneLog->setEnabled(false);
  placeBall(0);
  h.frames(1);
  EXPECT_TRUE(zoneLog->calls.empty());
  EXPECT_EQ(ballLog->calls.size(), 1u);
}

TEST_F(TriggerScene, DestroyingTheBodyInAnEnterCallEndsTheContactQuietly) {
  // This relies on the zone being told before the ball: the hook marks the ball for destruction,
  // and the ball's own enter call must then be dropped.
  zoneLog->onEnter = [](Collider2D* other) { destroy(other->gameObject()); };
  int ballHeard = 0;
  ballLog->onEnter = [&](Collider2D*) { ++ballHeard; };
  placeBall(0);
  h.frames(1);
  EXPECT_EQ(ballHeard, 0) << "an object on its way out hears no more calls";
  h.frames(3);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball"})) << "no exit with a collider that is gone";
  EXPECT_EQ(Physics2DSystem::instance().contactCount(), 0u);
}

TEST_F(TriggerScene, DestroyingTheTriggerInAnEnterCallLeavesTheOtherBodiesSound) {
  GameObject* ball2 = makeAt("ball2", {0.2f, 0});
  ball2->addComponent<CircleCollider2D>();
  addBody(ball2, 1);
  auto* log2 = ball2->addComponent<ContactLog>();
  // Here the destroyed side is the one that both balls share. Destruction waits for the end of the
  // frame, so the second ball can still meet the zone in the same step.
  ballLog->onEnter = [](Collider2D* other) { destroy(other->gameObject()); };
  placeBall(0);
  h.frames(1);
  EXPECT_EQ(log2->calls, (Calls{"enter zone"})) << "the zone is still there until the frame ends";
  h.frames(3);
  EXPECT_EQ(log2->calls.size(), 1u);
  EXPECT_EQ(Physics2DSystem::instance().contactCount(), 0u);
  EXPECT_LT(heightOf(ball2), 0) << "the other body goes on falling";
}

TEST_F(TriggerScene, ABodyDestroyedBetweenFramesLeavesFirst) {
  placeBall(0);
  h.frames(1);
  // Marked before the step rather than inside an enter call, so the next step finds the ball dying
  // and tells the zone it has left.
  destroy(ball);
  h.frames(1);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball"})) << "a dying body no longer takes part";
  EXPECT_EQ(Physics2DSystem::instance().contactCount(), 0u);
}

TEST_F(TriggerScene, ABodyDestroyedLaterStaysUntilItGoes) {
  placeBall(0);
  h.frames(1);
  destroy(ball, 0.5f);
  // 0.3 s is short of the 0.5 s delay, so the ball still counts as a full partner. The next
  // advance passes the delay, and the contact goes without an exit call.
  h.advance(0.3);
  EXPECT_EQ(Physics2DSystem::instance().contactCount(), 1u);
  h.advance(0.5);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball"}));
  EXPECT_EQ(Physics2DSystem::instance().contactCount(), 0u);
}

TEST_F(TriggerScene, AHookThatDeactivatesTheOtherSideStopsItsCalls) {
  // The contact exists by the time the hook runs, so the ball's enter is withheld now and the zone
  // gets its exit in the next frame.
  zoneLog->onEnter = [this](Collider2D*) { ball->setActive(false); };
  placeBall(0);
  h.frames(1);
  EXPECT_TRUE(ballLog->calls.empty());
  h.frames(1);
  EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball"}));
}

TEST(TriggerPairs, WhichPairsMeet) {
  // A pair meets when at least one side is a trigger and at least one has a body, and they need
  // not be the same side. The boxes overlap in each case, so the flags alone decide.
  const struct {
    const char* what;
    bool aTrigger, aBody, bTrigger, bBody;
    bool meet;
  } cases[] = {
      {"trigger and body", true, false, false, true, true},
      {"trigger body and static collider", true, true, false, false, true},
      {"two triggers, one with a body", true, false, true, true, true},
      {"trigger and static collider", true, false, false, false, false},
      {"two solid bodies", false, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Harness h(1, kStep);
    Physics2DSystem::instance();
    GameObject* a = makeAt("a", {0, 0});
    addBox(a, {1, 1}, c.aTrigger);
    if (c.aBody) addBody(a);
    auto* log = a->addComponent<ContactLog>();
    GameObject* b = makeAt("b", {0.5f, 0});
    addBox(b, {1, 1}, c.bTrigger);
    if (c.bBody) addBody(b);
    h.frames(1);
    EXPECT_EQ(log->calls.size(), c.meet ? 1u : 0u);
  }
}

TEST(TriggerPairs, CollidersOfOneBodyNeverMeet) {
  harness::Harness h(1, kStep);
  GameObject* root = makeAt("root", {0, 0});
  addBody(root);
  addBox(root, {1, 1}, true);
  auto* log = root->addComponent<ContactLog>();
  GameObject* child = GameObject::create("child");
  // With no offset from the root, the child's colliders lie right over the root's box. Trigger and
  // solid shapes overlap and a body is present, so belonging to the same body is what keeps them
  // silent.
  child->transform()->setParent(root->transform(), false);
  addBox(child, {1, 1}, false);
  child->addComponent<CircleCollider2D>()->isTrigger = true;
  h.frames(2);
  EXPECT_TRUE(log->calls.empty());

  // A child collider moves with its parent's body and meets others for it.
  GameObject* zone = makeAt("zone", {0, -3});
  addBox(zone, {1, 1}, true);
  auto* zoneLog = zone->addComponent<ContactLog>();
  root->getComponent<Rigidbody2D>()->velocity = {0, -10};
  // 15 frames at 0.2 bring the root from y = 0 to -3, onto the zone. The boxes are 1 high, so they
  // start to touch at about y = -2.
  h.frames(15);
  EXPECT_FALSE(zoneLog->calls.empty());
  // Several colliders travel with the root and may each enter, so the test checks that the first
  // call starts with "enter" and leaves the count open.
  EXPECT_EQ(zoneLog->calls.front().rfind("enter", 0), 0u);
}

}  // namespace
}  // namespace engine
