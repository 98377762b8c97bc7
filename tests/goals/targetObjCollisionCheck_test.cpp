/*
 * Drives a trigger strip that halts whatever body enters it and, unless it is marked as a top
 * collider, throws it back up with a force. The fixture sets a strip and a small moving icon
 * overlapping it, so the first physics step reports the entry. The tests then step frame by frame,
 * because the force is only pending in the step of the entry and turns into speed in the next one.
 */
#include "goals/targetObjCollisionCheck.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Rigidbody2D;

namespace {

// One frame is one physics step of this length, which lets the tests work out speeds exactly.
constexpr float kStep = 0.02f;

// A trigger strip at the origin and a falling icon just above its top edge.
struct Catcher : ::testing::Test {
  harness::Harness h{1, kStep};
  GameObject* strip = GameObject::create("strip");
  targetObjCollisionCheck* check = nullptr;
  GameObject* icon = GameObject::create("icon");
  Rigidbody2D* body = nullptr;

  void SetUp() override {
    auto* box = strip->addComponent<engine::BoxCollider2D>();
    box->size = {4, 1};
    box->isTrigger = true;
    check = strip->addComponent<targetObjCollisionCheck>();
    // The strip reaches up to 0.5, and the icon with radius 0.1 reaches down to 0.45, so they
    // touch from the first step on.
    icon->transform()->setPosition({0, 0.55f, 0});
    icon->addComponent<engine::CircleCollider2D>()->radius = 0.1f;
    body = icon->addComponent<Rigidbody2D>();
    // Without gravity, every change of speed comes from the strip.
    body->gravityScale = 0;
    body->velocity = {1, -5};
  }
  float height() const { return icon->transform()->position().y; }
};

TEST_F(Catcher, StopsAnEnteringBodyThenPushesItUpWithAForce) {
  h.frames(1);
  ASSERT_EQ(body->velocity, (engine::Vector2{0, 0})) << "stopped on entry";
  EXPECT_EQ(body->pendingForce(), (engine::Vector2{0, check->applyForceValue}));
  const float entered = height();
  h.frames(1);
  // A force over one step (10 / 1 × 0.02), not an impulse (which would give 10).
  EXPECT_NEAR(body->velocity.y, check->applyForceValue * kStep, 1e-5f);
  EXPECT_EQ(body->velocity.x, 0);
  // Five more steps inside the strip leave the speed at 0.2; a push on every step of contact would
  // keep adding to it.
  h.frames(5);
  EXPECT_GT(height(), entered) << "rises";
  EXPECT_NEAR(body->velocity.y, check->applyForceValue * kStep, 1e-5f) << "pushed once per entry";
}

TEST_F(Catcher, TheForceBeatsGravityOnALightBody) {
  body->gravityScale = 1;
  body->mass = 0.5f;
  h.frames(1);
  const float entered = height();
  h.frames(1);
  // Force over mass less gravity, for one step: (10 / 0.5 - 9.81) × 0.02 = about 0.2 upwards.
  EXPECT_NEAR(body->velocity.y, (check->applyForceValue / 0.5f - 9.81f) * kStep, 1e-4f);
  EXPECT_GT(height(), entered);
}

TEST_F(Catcher, ATopColliderStopsTheBodyAndPushesNone) {
  check->topCollider = true;
  h.frames(1);
  EXPECT_EQ(body->velocity, (engine::Vector2{0, 0}));
  EXPECT_EQ(body->pendingForce(), (engine::Vector2{0, 0}));
  const float entered = height();
  h.frames(10);
  EXPECT_EQ(height(), entered) << "stays where it stopped";
  EXPECT_EQ(body->velocity, (engine::Vector2{0, 0}));
}

TEST_F(Catcher, EachNewEntryStopsAndPushesAgain) {
  h.frames(2);
  // The icon has to leave for a whole step, or coming back would not count as a new entry.
  icon->transform()->setPosition({0, 5, 0});
  body->velocity = {0, -3};
  h.frames(1);
  EXPECT_EQ(body->velocity.y, -3) << "out of the strip: left alone";
  icon->transform()->setPosition({0, 0.55f, 0});
  h.frames(1);
  EXPECT_EQ(body->velocity, (engine::Vector2{0, 0}));
  EXPECT_EQ(body->pendingForce().y, check->applyForceValue);
}

TEST_F(Catcher, AMovingStripLeavesBodilessCollidersAlone) {
  // The strip itself moves and sweeps over a static collider, which has no body to stop.
  auto* own = strip->addComponent<Rigidbody2D>();
  // A kinematic body keeps its velocity, so 20 steps of 0.02 s at 10 carry the strip 4 units up
  // and across the wall at 2.
  own->isKinematic = true;
  own->velocity = {0, 10};
  // Takes the icon out of the physics, so that the wall is the only thing the strip can meet.
  icon->getComponent<Rigidbody2D>()->simulated = false;
  GameObject* wall = GameObject::create("wall");
  wall->transform()->setPosition({0, 2, 0});
  wall->addComponent<engine::BoxCollider2D>();
  h.frames(20);
  EXPECT_NEAR(own->velocity.y, 10, 1e-6f) << "its own body is not touched";
  EXPECT_GT(strip->transform()->position().y, 3);
}

}  // namespace
