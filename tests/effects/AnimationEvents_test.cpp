/*
 * Checks components that rest and restart animators by timed waits, breathe by scaling, or slide
 * an object step by step. Each test makes its own Harness, some with a chosen frame step, and
 * calls the clip-end methods by hand in place of a running clip. Time is then moved to just before
 * and just after an expected change, which pins the moment without relying on exact frame times.
 */
#include "effects/AnimationEvents.h"

#include <gtest/gtest.h>

#include <memory>

#include "effects/PetAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/Harness.h"

using engine::Animator;
using engine::GameObject;

namespace {

// One looping state is enough here, since the tests only look at whether the animator is enabled.
Animator* animator(GameObject* g) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->addState({.name = "Idle", .duration = 1, .loop = true});
  return g->addComponent<Animator>(c);
}

TEST(LS_CharAnimTest, BreathesEveryHalfSecondAndRunsItsAnimatorInBursts) {
  harness::Harness h(1, 0.05f);
  GameObject* g = GameObject::create("mapChar");
  Animator* a = animator(g);
  auto* c = g->addComponent<LS_CharAnim>();
  c->Char = a;
  h.frames(1);
  // (time, y scale, animator on)
  const struct {
    double at;
    float y;
    bool on;
  } rows[] = {{0.55, 0.97f, true}, {1.05, 1, false}, {1.55, 0.97f, false}, {2.55, 0.97f, false},
              {3.05, 1, true},     {3.55, 0.97f, true}, {4.05, 1, false}};
  double now = 0.05;
  for (const auto& r : rows) {
    // Rows hold times from the start while advance takes a duration: from 0.55 to 1.05 it moves
    // 0.5.
    h.advance(r.at - now);
    now = r.at;
    EXPECT_NEAR(g->transform()->localScale().y, r.y, 0.005) << r.at;
    EXPECT_EQ(a->enabled(), r.on) << r.at;
  }
}

TEST(PetAnimationTest, PetsTakeTurnsWithAFourSecondRest) {
  harness::Harness h;
  // The turn is a static, so it is set here in case an earlier test left it on pet two.
  AfterAnimation::num = 1;
  GameObject* root = GameObject::create("pets");
  GameObject* one = GameObject::create("pet1");
  GameObject* two = GameObject::create("pet2");
  auto* pets = root->addComponent<PetAnimation>();
  pets->Pet_One = animator(one);
  pets->Pet_Two = animator(two);
  auto* end1 = one->addComponent<AfterAnimation>();
  auto* end2 = two->addComponent<AfterAnimation>();
  h.frames(1);
  EXPECT_TRUE(pets->Pet_One->enabled());
  EXPECT_FALSE(pets->Pet_Two->enabled());
  end1->AnimDone();
  EXPECT_EQ(AfterAnimation::num, 2);
  EXPECT_FALSE(pets->Pet_One->enabled());
  // 3.9 s and then 4.1 s in total bracket the four-second rest; the turn itself passed on at once.
  h.advance(3.9);
  EXPECT_FALSE(pets->Pet_Two->enabled());
  h.advance(0.2);
  EXPECT_TRUE(pets->Pet_Two->enabled());
  EXPECT_FALSE(pets->Pet_One->enabled());
  end2->AnimDone();
  h.advance(4.1);
  EXPECT_TRUE(pets->Pet_One->enabled());
  EXPECT_EQ(AfterAnimation::num, 1);
}

TEST(RescueObjectTest, EachEndRestsTheAnimatorTwoSeconds) {
  harness::Harness h;
  GameObject* g = GameObject::create("rescued");
  Animator* a = animator(g);
  auto* r = g->addComponent<RescueObject>();
  // The second round shows that the rest can be started again after the animator has come back.
  for (int i = 0; i < 2; ++i) {
    r->RescueEnd();
    EXPECT_FALSE(a->enabled());
    h.advance(1.9);
    EXPECT_FALSE(a->enabled());
    h.advance(0.2);
    EXPECT_TRUE(a->enabled());
  }
}

TEST(AnimsTest, SlidesAFixedAmountEachStepForItsTime) {
  // The step is not always the speed: at speed 0.1 a time of 2 gives 0.1 per step, but a time of
  // 0.5 gives 0.05.
  const struct {
    float time, speed;
    bool vertical;
    float perStep;
  } rows[] = {{2, 0.1f, false, 0.1f}, {0.5f, 0.1f, true, 0.05f}, {0, 0.1f, false, 0}};
  for (const auto& r : rows) {
    harness::Harness h(1, 0.02f);
    GameObject* g = GameObject::create("slide");
    // Kept inactive while the fields are set, so the component first runs with them when the
    // object is switched on.
    g->setActive(false);
    auto* s = g->addComponent<Anims>();
    s->TimetoTravel = r.time;
    s->Speed = r.speed;
    s->IsVertical = r.vertical;
    g->transform()->setLocalPosition({5, 5, 5});
    g->setActive(true);
    // Switching on moves the object from (5, 5, 5) to its local origin, so distances count from
    // zero.
    EXPECT_EQ(g->transform()->localPosition(), (engine::Vector3{}));
    h.frames(10);
    const engine::Vector3 p = g->transform()->localPosition();
    EXPECT_NEAR(r.vertical ? p.y : p.x, 10 * r.perStep, 1e-4) << r.time;
    h.advance(3);
    const engine::Vector3 q = g->transform()->localPosition();
    // For 2 s that is 100 steps of 0.1, so 10; for 0.5 s it is 25 steps of 0.05, so 1.25. Two
    // steps of slack cover the ends.
    const float moved = r.vertical ? q.y : q.x;
    // It stops after its time: about time / step steps.
    EXPECT_NEAR(moved, r.perStep * (r.time / 0.02f), r.perStep * 2 + 1e-4) << r.time;
  }
}

}  // namespace
