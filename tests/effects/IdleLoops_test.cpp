/*
 * Plays looping and one-shot effects in simulated time and checks the pose they leave on a
 * transform or the sprite on an image. Most tests build a part while it is inactive, fill in its
 * fields, wake it, and then step the harness to chosen moments just before or after an expected
 * change. A start usually comes from a StartAnim call; in the period test the parts start by
 * themselves. Each test makes its own harness before any object, and a comparison with the rest
 * pose is exact where the effect must have fully returned.
 */
#include <gtest/gtest.h>

#include "effects/ButtonAnims.h"
#include "effects/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A part made inactive so its fields are set before it wakes.
template <class T, class Setup>
T* make(Setup setup, Vector3 scale = {1, 1, 1}) {
  GameObject* g = GameObject::create("part");
  // The scale is set before the component is added, so a component that reads its scale on waking
  // sees this value and not the default.
  g->transform()->setLocalScale(scale);
  g->setActive(false);
  T* c = g->addComponent<T>();
  setup(*c);
  g->setActive(true);
  return c;
}

float y(const engine::Component* c) { return c->transform()->localPosition().y; }

// One animation kind and its expected loop length. The sums in the table are run time plus pause:
// 1.05 + 0.5 gives 1.55 s, POPUPEFFECT 1.5 s and BOUNCE 1 s, although TargetTime is 1 for each
// kind.
struct LoopCase {
  AnimType kind;
  float period;  // start to start of two loops, with TargetTime 1 and a pause of 0.5
};

TEST(ButtonAnims, EachKindRepeatsAtItsPeriod) {
  const LoopCase cases[] = {
      {AnimType::UPDOWN, 1.05f + 0.5f},  {AnimType::LEFTRIGHT, 1.05f + 0.5f}, {AnimType::ZOOMINOUT, 1.05f + 0.5f},
      {AnimType::ROTATE, 1.05f + 0.5f},  {AnimType::POPUPEFFECT, 1.0f + 0.5f}, {AnimType::BOUNCE, 0.5f + 0.5f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    harness::Harness h(1, 0.01f);
    int starts = 0;
    // Negative means that no start has been seen; t is at least 0.01 when a start is recorded, so
    // the two cannot be confused.
    double lastStart = -1, firstStart = -1;
    ButtonAnims* b = make<ButtonAnims>([&](ButtonAnims& a) {
      a.TargetAnim = c.kind;
      a.TargetTime = 1;
      a.WaitTimeToLoop = 0.5f;
      a.Amount = 0.2f;
      // This test never calls StartAnim. The flag makes the part begin by itself, about 0.3 s
      // after it wakes.
      a.IsDefault = true;
    });
    // A loop start is seen as the moment the part leaves its rest pose.
    const Vector3 restPos = b->transform()->localPosition();
    // Position, scale and rotation are all captured because the kinds move different properties,
    // and one detector has to serve them all.
    const Vector3 restScale = b->transform()->localScale();
    const Vector3 restRot = b->transform()->localEulerAngles();
    bool atRest = true;
    double t = 0;
    // 500 frames of 0.01 s give 5 s, well over the 0.3 + 1.55 s that the slowest kind needs for
    // its second start. The limit ends the test if a loop never comes.
    for (int i = 0; i < 500; ++i) {
      h.frames(1);
      t += 0.01;
      const bool rest = b->transform()->localPosition() == restPos && b->transform()->localScale() == restScale &&
                        b->transform()->localEulerAngles() == restRot;
      // Only the change from rest to movement counts. As the rest test is exact, a loop that ended
      // slightly off its rest pose would never set atRest again, and the second start would be
      // missed.
      if (atRest && !rest) {
        if (firstStart < 0) firstStart = t;
        lastStart = t;
        ++starts;
      }
      atRest = rest;
      if (starts == 2) break;
    }
    ASSERT_EQ(starts, 2);
    EXPECT_NEAR(firstStart, 0.3, 0.03);  // defaultWaitTime
    // The tolerance is three frames, since a start is noticed only on a frame boundary.
    EXPECT_NEAR(lastStart - firstStart, c.period, 0.03);
  }
}

// Samples one run with Amount 2: near the top at 0.52 s, near the bottom at 1.12 s and exactly at
// rest at 1.32 s. The last sample, 3 s later, shows that no loop follows.
TEST(ButtonAnims, SingleShotUpDownPlaysOnceAndReturns) {
  harness::Harness h;
  ButtonAnims* b = make<ButtonAnims>([](ButtonAnims& a) {
    a.TargetAnim = AnimType::UPDOWN;
    a.TargetTime = 1;
    a.Amount = 2;
    a.SingleShot = true;
  });
  b->StartAnim(0);
  h.advance(0.52);
  EXPECT_NEAR(y(b), 2, 0.05);
  h.advance(0.6);
  EXPECT_NEAR(y(b), 0, 0.05);
  h.advance(0.2);
  EXPECT_FLOAT_EQ(y(b), 0);
  h.advance(3);
  EXPECT_FLOAT_EQ(y(b), 0);
}

// A stop request made while idle is remembered and used up by one start. The first StartAnim
// therefore leaves y at 0 and clears stopPending, and the second one moves the part as usual.
TEST(ButtonAnims, StopRequestCancelsTheNextLoopOnly) {
  harness::Harness h;
  ButtonAnims* b = make<ButtonAnims>([](ButtonAnims& a) {
    a.TargetAnim = AnimType::UPDOWN;
    a.TargetTime = 1;
    a.Amount = 1;
  });
  b->StopAnim();  // nothing pending: the request waits for the next start
  b->StartAnim(0);
  h.advance(1);
  EXPECT_FLOAT_EQ(y(b), 0);
  EXPECT_FALSE(b->stopPending());
  b->StartAnim(0);
  h.advance(0.3);
  EXPECT_GT(y(b), 0);
}

TEST(ButtonAnims, RandomPauseOfZeroIsZero) {
  harness::Harness h;
  ButtonAnims* b = make<ButtonAnims>([](ButtonAnims& a) {
    a.LoopAtRandom = true;
    a.WaitTimeToLoop = 0;
  });
  EXPECT_EQ(b->pause(), 0);
  b->WaitTimeToLoop = 0.4f;
  // The pause is random, so the range is sampled 50 times. WaitTimeToLoop is the lower bound here,
  // and the draws may reach 4.
  for (int i = 0; i < 50; ++i) {
    const float p = b->pause();
    EXPECT_GE(p, 0.4f);
    EXPECT_LE(p, 4.0f);
  }
}

TEST(ButtonAnims, ZoomReadsAZeroScaleAgainAtItsFirstLoop) {
  harness::Harness h;
  ButtonAnims* b = make<ButtonAnims>(
      [](ButtonAnims& a) {
        a.TargetAnim = AnimType::ZOOMINOUT;
        a.TargetTime = 1;
        a.Amount = 0.5f;
      },
      {0, 0, 0});
  // The part woke at scale 0 and gets its real size only now. Starting from 2 with Amount 0.5, the
  // zoom must be near 1 halfway through, which a remembered scale of 0 could not give.
  b->transform()->setLocalScale({2, 2, 2});
  b->StartAnim(0);
  h.advance(0.55);
  EXPECT_NEAR(b->transform()->localScale().x, 1, 0.05);
}

TEST(ButtonAnims, GroupStartsAndStopsEveryPart) {
  harness::Harness h;
  GameObject* root = GameObject::create("char");
  root->setActive(false);
  auto* group = root->addComponent<CharacterLevelComplete>();
  std::vector<ButtonAnims*> parts;
  for (int i = 0; i < 2; ++i) {
    GameObject* p = GameObject::create("arm");
    // Parenting to the inactive root comes before the component is added, so each part stays
    // asleep until its fields are set and the root is activated.
    p->transform()->setParent(root->transform());
    auto* a = p->addComponent<ButtonAnims>();
    a->TargetAnim = AnimType::UPDOWN;
    a->Amount = 1;
    parts.push_back(a);
  }
  root->setActive(true);
  h.frames(1);
  ASSERT_EQ(CharacterLevelComplete::Instance(), group);
  group->StartAnimation();
  h.advance(0.3);
  for (ButtonAnims* a : parts) EXPECT_GT(y(a), 0);
  // The stop arrives 0.3 s into the movement. It does not freeze the parts in the air: they reach
  // 0 again, and the request is used up instead of staying pending for a later start.
  group->StopAnimation();
  // The running up-down finishes its way down; no loop follows.
  h.advance(2);
  for (ButtonAnims* a : parts) {
    EXPECT_FLOAT_EQ(y(a), 0);
    EXPECT_FALSE(a->stopPending());
  }
  h.advance(3);
  for (ButtonAnims* a : parts) EXPECT_FLOAT_EQ(y(a), 0);
}

// The expected peaks start from a rest scale of {2, 2, 1}. XYINVERSE with 0.5 gives 2 + 1 = 3 and
// 2 - 1 = 1. An amount of 1.5 acts as 1 and peaks at 4, while -0.2 acts as 0 and stays at 2.
struct PulseCase {
  EffectType kind;
  float amount;
  Vector3 peak;
};

TEST(TweensPulse, EachKindPeaksAfterItsHalfAndReturns) {
  const PulseCase cases[] = {
      {EffectType::XYINVERSE, 0.5f, {3, 1, 1}},    {EffectType::XYPROPORTION, 0.5f, {3, 3, 1}},
      {EffectType::JELLYEFFECT, 0.5f, {1, 3, 1}},  {EffectType::XYPROPORTION, 1.5f, {4, 4, 1}},
      {EffectType::XYPROPORTION, -0.2f, {2, 2, 1}},
  };
  for (const PulseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    harness::Harness h;
    Tweens* t = make<Tweens>(
        [&](Tweens& w) {
          w.ScaleEffectType = c.kind;
          w.ChangeAmount = c.amount;
          w.TotalTime = 0.5f;
          w.LoopOn = true;
          w.WaitAtLoop = 1;
        },
        {2, 2, 1});
    h.frames(1);
    t->StartAnim(0);
    // TotalTime is the length of one half, so 0.52 s is just past the peak and 1.02 s is just past
    // the return.
    h.advance(0.52);
    const Vector3 s = t->transform()->localScale();
    EXPECT_NEAR(s.x, c.peak.x, 0.1);
    EXPECT_NEAR(s.y, c.peak.y, 0.1);
    EXPECT_FLOAT_EQ(s.z, 1);
    h.advance(0.5);
    EXPECT_NEAR(t->transform()->localScale().x, 2, 0.01);
    // The next pulse comes 2 * 0.5 + 1 s after the first.
    h.advance(0.9);
    EXPECT_NEAR(t->transform()->localScale().x, 2, 0.01);
    // The clock is now at 2.32 s, 0.32 s into the second pulse. The case whose peak equals the
    // rest scale is left out below because its pulse cannot be seen.
    h.advance(0.4);
    if (c.peak.x != 2 || c.peak.y != 2) {
      EXPECT_NE(t->transform()->localScale(), (Vector3{2, 2, 1}));
    }
    t->StopAnim();
  }
}

TEST(CustomAnimatorTest, FrameTimeIsClampedAndSpritesCycle) {
  harness::Harness h(1, 0.01f);
  GameObject* g = GameObject::create("flip");
  auto* img = g->addComponent<engine::Image>();
  auto* a = g->addComponent<CustomAnimator>();
  a->SpriteImages = {"a", "b", "c"};
  // Frame time is 1 - Speed held between 0.005 and 1: 0.999 would give 0.001 and is raised, -3
  // would give 4 and is lowered. The last pair leaves Speed at 0.75, so the sprites below change
  // every 0.25 s.
  for (auto [speed, frame] : {std::pair{0.999f, 0.005f}, {0.0f, 1.0f}, {-3.0f, 1.0f}, {0.75f, 0.25f}}) {
    a->Speed = speed;
    EXPECT_FLOAT_EQ(a->frameTime(), frame);
  }
  h.frames(1);
  // After the 0.1 s delay "a" shows from 0.1 s, "b" from 0.35 s, "c" from 0.6 s and "a" again from
  // 0.85 s. The samples are taken at 0.15, 0.4 and 0.9 s.
  a->StartAnim(0.1f);
  h.advance(0.15);
  EXPECT_EQ(img->sprite, "a");
  h.advance(0.25);
  EXPECT_EQ(img->sprite, "b");
  h.advance(0.5);
  EXPECT_EQ(img->sprite, "a");  // mod the count
  // Had the cycle gone on, "b" would be showing 1 s later, so the unchanged "a" proves the stop.
  a->StopAnim();
  h.advance(1);
  EXPECT_EQ(img->sprite, "a");
}

}  // namespace
