/*
 * Drives small decorative components through the harness clock and reads back transforms, colours
 * and material offsets at chosen moments. The tests check when motion starts and ends, and what a
 * disable, a second enabling or a return to the pool does to it. Where a component needs its
 * fields or children on enabling, the object is built inactive and switched on afterwards. Times
 * in a test add up over successive advances, in frames of 0.01 s.
 */
#include "effects/PieceDecorations.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct DecorationsTest : ::testing::Test {
  harness::Harness h{1, 0.01f};
};

// The child is attached by its transform, and the parent's child list keeps creation order, which
// lets tests find children by index.
GameObject* childOf(GameObject* parent, const char* name) {
  GameObject* g = GameObject::create(name);
  g->transform()->setParent(parent->transform(), false);
  return g;
}

// The beam reaches 7 by 0.65 at about 0.3 s and is back at zero size by 0.51 s. The pool then
// hands the same object out again, so the growth has to restart from enabling, not from creation.
TEST_F(DecorationsTest, ABeamIsGoneHalfASecondAfterEachEnablingAndGrowsAfreshFromThePool) {
  h.engine().registerTemplate("beam", [] {
    GameObject* g = GameObject::create("beam");
    g->addComponent<engine::SpriteRenderer>()->sprite = "fx_beam_h";
    g->addComponent<horizontalAnimScript>();
    return g;
  });
  engine::SpawnPool& pool = engine::PoolManager::pool("Particles");
  GameObject* beam = pool.spawn("beam");
  h.advance(0.31);
  EXPECT_NEAR(beam->transform()->localScale().x, 7, 1e-3);
  EXPECT_NEAR(beam->transform()->localScale().y, 0.65f, 1e-3);
  h.advance(0.2);
  EXPECT_EQ(beam->transform()->localScale().x, 0);
  EXPECT_EQ(beam->transform()->localScale().y, 0);
  pool.despawn(beam);
  // Getting the same object back is asserted, because a new one would grow from 0 without showing
  // any reset.
  ASSERT_EQ(pool.spawn("beam"), beam);
  h.advance(0.15);
  EXPECT_GT(beam->transform()->localScale().x, 2) << "from 0 again";
  EXPECT_LT(beam->transform()->localScale().x, 7);

  // The vertical beam is the same growth with the axes exchanged: y gets the length 7 and x the
  // width 0.65.
  GameObject* column = GameObject::create("column");
  column->addComponent<verticalAnimScript>();
  h.advance(0.31);
  EXPECT_NEAR(column->transform()->localScale().y, 7, 1e-3);
  EXPECT_NEAR(column->transform()->localScale().x, 0.65f, 1e-3);
}

TEST_F(DecorationsTest, TheTwoChildBeamFadesItsChildrenAndResets) {
  GameObject* beam = GameObject::create("beam");
  // Inactive until both children exist, so the script finds them when it is enabled.
  beam->setActive(false);
  for (const char* n : {"c0", "c1"}) childOf(beam, n)->addComponent<engine::SpriteRenderer>()->sprite = "white";
  beam->addComponent<horizontalAnimScript1>();
  beam->setActive(true);
  h.advance(0.3);
  EXPECT_NEAR(beam->transform()->localScale().x, 0.7f, 1e-3);
  h.advance(0.21);
  // Looks the renderer up on each call, so every reading is the current alpha of that child.
  auto alpha = [&](int i) {
    return beam->transform()->getChild(i)->gameObject()->getComponent<engine::SpriteRenderer>()->color.a;
  };
  EXPECT_LT(alpha(0), 0.05f);
  EXPECT_LT(alpha(1), 0.05f);
  h.advance(0.11);  // 0.62 s: reset shrinks in 0.1 s
  EXPECT_EQ(beam->transform()->localScale().x, 0);
  // 0.82 s in all: the children must be opaque again once the beam has shrunk away, or its next
  // showing would start faded.
  h.advance(0.2);
  EXPECT_NEAR(alpha(0), 1, 1e-3);
}

// The first swing runs from 1 s to 1.5 s and ends at (100, 200); the next ends at (80, 180) around
// 2 s. Both readings come 0.01 s before the end, which the half-degree tolerance covers.
TEST_F(DecorationsTest, TheSwingAlternatesAfterOneSecondAndAnOddDirectionOrAnEarlyDisableNeverMoves) {
  GameObject* swing = GameObject::create("swing");
  swing->addComponent<rotateHVEffect>()->timeValue = 0.5f;
  GameObject* odd = GameObject::create("odd");
  odd->setActive(false);
  // Set while the object is inactive, so the odd direction is already in place when the component
  // is enabled.
  odd->addComponent<rotateHVEffect>()->direction = 2;
  odd->setActive(true);
  GameObject* early = GameObject::create("early");
  early->addComponent<rotateHVEffect>();
  h.advance(0.5);
  // Disabled at 0.5 s, halfway through the one-second wait, so the pending first swing must be
  // dropped.
  early->setActive(false);
  h.advance(0.99);  // 1.49 s: the first swing has just ended
  EXPECT_NEAR(swing->transform()->localEulerAngles().x, 100, 0.5f);
  EXPECT_NEAR(swing->transform()->localEulerAngles().y, 200, 0.5f);
  h.advance(0.5);
  EXPECT_NEAR(swing->transform()->localEulerAngles().x, 80, 0.5f);
  EXPECT_NEAR(swing->transform()->localEulerAngles().y, 180, 0.5f);
  EXPECT_EQ(odd->transform()->localEulerAngles(), (Vector3{}));
  early->setActive(true);  // enabled again: a fresh second before its first swing
  h.advance(0.5);
  EXPECT_EQ(early->transform()->localEulerAngles(), (Vector3{}));
}

TEST_F(DecorationsTest, TheClimbingCharacterWaitsNineSecondsOrMoreBeforeAnyMotionAndStopsWhenDisabled) {
  GameObject* chr = GameObject::create("char");
  chr->setActive(false);
  auto* anim = chr->addComponent<climbingPieceAnimation>();
  GameObject* left = childOf(chr, "leftWing");
  GameObject* right = childOf(chr, "rightWing");
  GameObject* tongue = childOf(chr, "tongue");
  // The tongue starts flat in x and y, so any early motion would show in its scale.
  tongue->transform()->setLocalScale({0, 0, 1});
  anim->leftWing = left;
  anim->rightWing = right;
  anim->toungue = tongue;
  chr->setActive(true);
  EXPECT_GE(anim->wingsAnimDelayTime, 9);
  EXPECT_LE(anim->wingsAnimDelayTime, 15);
  h.advance(2.5);  // a spare copy's whole fly-away
  EXPECT_EQ(left->transform()->eulerAngles(), (Vector3{}));
  EXPECT_EQ(tongue->transform()->localScale(), (Vector3{0, 0, 1}));
  // The wait is computed from the component's own delay, which can lie anywhere from 9 to 15 s.
  // The 2.5 s already spent is taken off and 0.1 s is added.
  h.advance(anim->wingsAnimDelayTime - 2.5 + 0.1);  // half a stroke into the first flap
  // Angles read as 0 to 360, so a turn towards -20 shows up as a value just under 360.
  EXPECT_GT(left->transform()->eulerAngles().z, 300) << "the left wing turns to -20";
  EXPECT_GT(right->transform()->eulerAngles().z, 1);
  chr->setActive(false);
  const Vector3 stopped = left->transform()->eulerAngles();
  h.advance(1);
  EXPECT_EQ(left->transform()->eulerAngles(), stopped) << "stopped where it was";
}

// Two seconds hold 2 / 0.5 = 4 cycles of three flaps each, so 12 are expected, with one either way
// allowed for the edges of the window.
TEST_F(DecorationsTest, AfterStopAnimationStrokesLastATenthAndACycleStartsEveryHalfSecond) {
  GameObject* chr = GameObject::create("char");
  auto* anim = chr->addComponent<climbingPieceAnimation>();
  GameObject* left = childOf(chr, "leftWing");
  anim->leftWing = left;
  anim->stopAnimation();
  EXPECT_FLOAT_EQ(anim->wingAnimTime, 0.1f);
  EXPECT_FLOAT_EQ(anim->wingsAnimDelayTime, 0.5f);
  int cycles = 0;
  float last = 0;
  // Count the returns to the flap's top (-20 = 340) over 2 s: three a cycle.
  for (int i = 0; i < 200; ++i) {
    h.frames(1);
    const float z = left->transform()->eulerAngles().z;
    // Counts only on the frame where the reading passes 339.9 from below, so a wing that stays
    // above it for several frames counts once. The counter holds flaps, not half-second cycles.
    if (z > 339.9f && last <= 339.9f) ++cycles;
    last = z;
  }
  EXPECT_GE(cycles, 11);
  EXPECT_LE(cycles, 13);
}

TEST_F(DecorationsTest, AnArrowBobsAroundItsHeightAndATextureScrollsWithTheClock) {
  GameObject* arrow = GameObject::create("arrow");
  // The height is set before the component is added, because the bob is measured around it: 0.03
  // lower after one second and back at 2 after two.
  arrow->transform()->setLocalPosition({0, 2, 0});
  arrow->addComponent<ArrowAnim>();
  h.frames(1);
  h.advance(1);
  EXPECT_NEAR(arrow->transform()->localPosition().y, 1.97f, 1e-3);
  h.advance(1);
  EXPECT_NEAR(arrow->transform()->localPosition().y, 2, 1e-3);

  // The scroll moves the picture of the renderer it sits on.
  GameObject* panel = GameObject::create("panel");
  auto* look = panel->addComponent<engine::SpriteRenderer>();
  look->sprite = "white";
  auto* scroll = panel->addComponent<ArrowPanelAnimation>();
  scroll->front = true;
  scroll->backward = true;
  scroll->ToLeft = true;  // no effect while front is set
  // One material with x at 0.25: the scroll writes y alone, as minus the clock time with front and
  // backward both set, and x must survive.
  look->materialOffsets = {{0.25f, 0}};
  h.frames(1);
  EXPECT_NEAR(look->materialOffsets[0].y, -engine::Time::time, 1e-4);
  EXPECT_FLOAT_EQ(look->materialOffsets[0].x, 0.25f);
  EXPECT_FLOAT_EQ(scroll->offset, look->materialOffsets[0].y);
  scroll->indexValue = 3;  // a material it does not have: nothing written
  const engine::Vector2 kept = look->materialOffsets[0];
  // Time moves on by a frame here, so an unchanged offset means that nothing was written for index
  // 3.
  h.frames(1);
  EXPECT_EQ(look->materialOffsets[0], kept);
}

TEST_F(DecorationsTest, AFloorShowsOneOfItsTwoStatesAndTheEffectCopyGoesUnderItsParent) {
  GameObject* floor = GameObject::create("floor");
  floor->setActive(false);
  auto* fb = floor->addComponent<FloorBreak>();
  fb->BreckFloor = childOf(floor, "broken");
  fb->FullFloor = childOf(floor, "whole");
  fb->isBreak = true;
  floor->setActive(true);
  h.frames(1);
  EXPECT_TRUE(fb->BreckFloor->activeSelf());
  EXPECT_FALSE(fb->FullFloor->activeSelf());

  GameObject* holder = GameObject::create("holder");
  // The holder stands away from the origin so that a shifted copy would show: added to its
  // parent's position it would be at x 11 instead of 1.
  holder->transform()->setPosition({10, 0, 0});
  GameObject* effect = GameObject::create("sparkle");
  effect->transform()->setPosition({1, 2, 3});
  GameObject* maker = childOf(holder, "maker");
  maker->addComponent<generateEffect>()->effect = effect;
  h.frames(1);
  // The maker is child 0 and the copy child 1, so the copy is the maker's sibling and not its
  // child.
  ASSERT_EQ(holder->transform()->childCount(), 2);
  GameObject* copy = holder->transform()->getChild(1)->gameObject();
  EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));
}

}  // namespace

#include "effects/rotateInARect.h"

namespace {

TEST_F(DecorationsTest, APatrolWithoutAScenePaceGoesHalfASecondAUnitAndWrapsRound) {
  std::vector<engine::Ref<GameObject>> corners;
  // Neighbouring points in the list are 2 units apart, so each of the first two legs takes 2 x 0.5
  // = 1 s.
  for (Vector3 at : {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{2, 2, 0}}) {
    GameObject* c = GameObject::create("corner");
    c->transform()->setLocalPosition(at);
    corners.emplace_back(c);
  }
  GameObject* walker = GameObject::create("walker");
  auto* patrol = walker->addComponent<rotateInARect>();
  patrol->poses = corners;  // timeToTake left at 0
  // The pace is worked out by the component itself once it runs, so a frame has to pass before it
  // is read.
  h.frames(1);
  EXPECT_FLOAT_EQ(patrol->timeToTake, 1) << "2 units at half a second each";
  h.advance(1.05);
  EXPECT_EQ(walker->transform()->localPosition().x, 2) << "reached the second point, on to the third";
  EXPECT_LT(walker->transform()->localPosition().y, 0.2f);
  // Targ is the index of the point being walked to. It goes from 1 to 2 on the first arrival and
  // wraps to 0 on the second.
  EXPECT_EQ(patrol->Targ, 2);
  h.advance(1.05);
  EXPECT_EQ(patrol->Targ, 0) << "back to the first point after the last";
  GameObject* lonely = GameObject::create("lonely");
  lonely->addComponent<rotateInARect>()->poses = {corners[0]};  // Targ 1 is not in the list
  h.advance(0.5);
  EXPECT_EQ(lonely->transform()->localPosition(), (Vector3{}));
}

}  // namespace
