/*
 * Checks the idle bobbing of a goal icon and the looks of a goal character on a simulated clock,
 * without a board. The icon tests step time in units of the icon's own bob settings, then read its
 * height and whether a tween or a pending call remains. The character test follows one animator
 * integer: 1 for eating, 3 for the sad look and 0 for idle.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "goals/targetAnim.h"
#include "goals/targetCharAnim.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

float heightOf(const targetAnim* icon) { return icon->transform()->localPosition().y; }

TEST(GoalIcon, BobsAboutItsPlaceUntilStoppedThenStaysStill) {
  harness::Harness h;
  GameObject* g = GameObject::create("icon");
  g->transform()->setLocalPosition({0, 2, 0});
  auto* icon = g->addComponent<targetAnim>();
  h.advance(icon->bobPause + icon->bobTime * 0.5);
  EXPECT_GT(heightOf(icon), 2.01f) << "on its way up";
  // Now 2.1 bob times after the pause: the rise and the fall take one each, so the icon is at rest
  // again.
  h.advance(icon->bobTime * 1.6);
  EXPECT_NEAR(heightOf(icon), 2, 1e-4f) << "back down";
  h.advance(icon->bobPause + icon->bobTime * 0.5);
  const float mid = heightOf(icon);
  EXPECT_GT(mid, 2.01f) << "the next bob";
  // Both the running tween and the scheduled next bob have to go; either one left would move the
  // icon during the 5 s below.
  icon->stopAnimation();
  EXPECT_FALSE(icon->canAnim);
  EXPECT_FALSE(engine::TweenEngine::isTweening(g));
  EXPECT_FALSE(icon->isInvoking("bob"));
  h.advance(5);
  EXPECT_EQ(heightOf(icon), mid);
}

TEST(GoalIcon, ADisabledIconNeverBobs) {
  harness::Harness h;
  auto* icon = GameObject::create("icon")->addComponent<targetAnim>();
  icon->setEnabled(false);
  h.advance(10);
  EXPECT_EQ(heightOf(icon), 0);
  EXPECT_FALSE(engine::TweenEngine::isTweening(icon->gameObject()));
}

TEST(GoalCharacter, EatingCancelsAPendingSadLook) {
  harness::Harness h;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->addInt("animState", 0).addState({"Idle"});
  GameObject* g = GameObject::create("char");
  auto* animator = g->addComponent<engine::Animator>(controller);
  auto* character = g->addComponent<targetCharAnim>();
  character->Finished();  // sad looks allowed from now on
  character->invoke("showSadAnim", 1);
  character->showEating();
  EXPECT_EQ(animator->getInteger("animState"), 1);
  // Past the 1 s at which the pending sad look would have set 3.
  h.advance(1.5);
  EXPECT_EQ(animator->getInteger("animState"), 1) << "the sad look was cancelled";
  character->Finished();
  character->showSadAnim();
  EXPECT_EQ(animator->getInteger("animState"), 3);
  h.advance(2.1);
  EXPECT_EQ(animator->getInteger("animState"), 0) << "back to idle after the sad look";
}

}  // namespace
