/*
 * Checks the hint wiggle of the booster strip: which icon is picked, how long a pick lasts, how
 * the icon swings and how it is stopped. The fixture builds a strip with eight icons, each two
 * levels below a slot, and mostly judges the result from outside, by the running tweens and the
 * angles of the slots. Tests feed animateBooster a value, usually a falling one, and advance the
 * harness between calls. The unlocked level has to be stored before the strip is made, as
 * makeStrip does.
 */
#include "economy/inlevel/BoosterStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LevelsController.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {

// Booster indexes in unlock order (lollipop, caramel, grid, magic, swap).
const int kUnlockOrder[] = {0, 4, 6, 1, 5};

struct HintTest : ::testing::Test {
  harness::Harness h;
  BoosterStrip* strip = nullptr;
  // The object that turns for each booster index: the icon's grandparent.
  std::vector<GameObject*> turners;

  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    BoosterStrip::resetStatics();
    LevelsController::IsChallengeMode = false;
  }

  // Each call appends eight more slots to turners, so a test that builds a second strip must clear
  // the list first, or the indexes would still point at the old slots.
  void makeStrip(int unlockedLevel) {
    engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, unlockedLevel);
    GameObject* root = GameObject::create("strip");
    strip = root->addComponent<BoosterStrip>();
    for (int i = 0; i < 8; ++i) {
      GameObject* slot = GameObject::create("slot");
      slot->transform()->setParent(root->transform());
      GameObject* frame = GameObject::create("frame");
      frame->transform()->setParent(slot->transform());
      GameObject* icon = GameObject::create("icon");
      icon->transform()->setParent(frame->transform());
      strip->icons[i] = icon;
      turners.push_back(slot);
    }
  }
  std::vector<int> wiggling() const {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i)
      if (TweenEngine::isTweening(turners[i])) out.push_back(i);
    return out;
  }
  float angleOf(int booster) const {
    // Euler angles read back between 0 and 360, so a swing to -40 arrives as 320; anything above
    // 180 is folded back, 320 - 360 = -40.
    float z = turners[booster]->transform()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(HintTest, NothingWhenNoBoosterIsUnlocked) {
  makeStrip(0);
  for (float m : {5.f, 4.f, 3.f}) {
    strip->animateBooster(m);
    h.advance(0.3);
  }
  EXPECT_TRUE(wiggling().empty());
  for (GameObject* t : turners) EXPECT_EQ(t->transform()->localEulerAngles(), (engine::Vector3{0, 0, 0}));
}

TEST_F(HintTest, APickHoldsForOneWholeValueAndChangesWithTheNext) {
  makeStrip(14);
  std::set<int> picked;
  for (int m = 20; m >= 1; --m) {
    strip->animateBooster(static_cast<float>(m));
    const int pick = strip->randBooster;
    // randBooster is a place in the unlock order and not a booster index: a pick of 1 means
    // booster 4.
    ASSERT_EQ(wiggling(), (std::vector<int>{kUnlockOrder[pick]})) << "one icon at a time, the picked one";
    // 20.25, 20.5 and 20.9 share the whole part 20, so the pick made at 20 must hold for all of
    // them.
    for (float part : {0.25f, 0.5f, 0.9f}) {
      h.advance(0.1);
      strip->animateBooster(m + part);
      EXPECT_EQ(strip->randBooster, pick) << "same whole part " << m;
    }
    EXPECT_EQ(strip->previousMoves, m);
    picked.insert(pick);
  }
  // Twenty random draws from five boosters could miss one by chance, so only three different picks
  // are asked for.
  EXPECT_GE(picked.size(), 3u) << "new random picks as the value changes";
}

TEST_F(HintTest, OnlyUnlockedBoostersAreEverPicked) {
  LevelsController::IsChallengeMode = true;  // every slot offered, but only the lollipop unlocked
  // The allowed sets are the first entries of the unlock order: level 6 adds the caramel (4) and
  // level 9 the grid (6).
  const struct {
    int level;
    std::set<int> allowed;
  } cases[] = {{1, {0}}, {6, {0, 4}}, {9, {0, 4, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    turners.clear();
    makeStrip(c.level);
    for (int m = 30; m >= 1; --m) {
      strip->animateBooster(static_cast<float>(m));
      auto w = wiggling();
      ASSERT_EQ(w.size(), 1u);
      EXPECT_TRUE(c.allowed.count(w[0])) << "booster " << w[0];
    }
    strip->StopAnimating();
  }
}

TEST_F(HintTest, TheWiggleSwingsBackAndForthThoughAskedEveryQuarterSecond) {
  // At level 1 only booster 0 can be picked, so its slot is the one to measure.
  makeStrip(1);
  // The goal check repeats the same value four times a second; the swing (0.5 s each way to -40 degrees)
  // must go on undisturbed: -20, -40, -20, 0, -20, ...
  const float expected[] = {-20, -40, -20, 0, -20, -40, -20, 0};
  for (float want : expected) {
    strip->animateBooster(4);
    h.advance(0.25);
    EXPECT_NEAR(angleOf(0), want, 3);
  }
  // The loop ends at 0 degrees after two seconds; half a second without any call still reaches
  // -40, so the swing does not depend on being asked again.
  h.advance(0.5);
  EXPECT_NEAR(angleOf(0), -40, 3);
  EXPECT_NEAR(turners[0]->transform()->localEulerAngles().y, 0.75f, 0.1f) << "the lollipop also tilts";
}

TEST_F(HintTest, StopAnimatingStopsEveryWiggleAndStandsTheIconsStraight) {
  makeStrip(14);
  strip->animateBooster(3);
  h.advance(0.3);
  const int was = kUnlockOrder[strip->randBooster];
  // Makes sure the icon has really turned, as the zero angle after the stop would otherwise prove
  // nothing.
  ASSERT_LT(angleOf(was), -5);
  strip->StopAnimating();
  EXPECT_TRUE(wiggling().empty());
  EXPECT_EQ(turners[was]->transform()->localEulerAngles(), (engine::Vector3{0, 0, 0}));
  // A tween left running would turn the slot again within this second.
  h.advance(1);
  EXPECT_EQ(turners[was]->transform()->localEulerAngles(), (engine::Vector3{0, 0, 0}));

  // A change of value stops the old wiggle before the new one starts.
  strip->animateBooster(2);
  h.advance(0.3);
  strip->animateBooster(1);
  for (int i = 0; i < 8; ++i) {
    // The new pick may be the same booster as the old one, so only the other slots must stand
    // straight.
    if (i != kUnlockOrder[strip->randBooster]) {
      EXPECT_EQ(angleOf(i), 0) << "booster " << i;
    }
  }
  EXPECT_EQ(wiggling().size(), 1u);
}

TEST_F(HintTest, AFirstCallBelowOneWigglesTheStartingPick) {
  makeStrip(1);
  strip->animateBooster(0.5f);  // whole part 0, as the starting value: no new pick, still a wiggle
  EXPECT_EQ(wiggling(), (std::vector<int>{0}));
}

TEST_F(HintTest, OddValuesAndMissingIconsAreHarmless) {
  makeStrip(14);
  for (float v : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                  -3.5f})
    strip->animateBooster(v);
  // The fraction is cut toward zero, so -3.5 is kept as -3 and not -4; the values before it, which
  // fit no int, must not upset this.
  EXPECT_EQ(strip->previousMoves, -3);
  // Only the icons go; the slots stay alive, so wiggling() can still ask about them.
  for (auto& icon : strip->icons) engine::destroy(icon.get());
  h.frames(1);
  for (int m = 5; m >= 1; --m) strip->animateBooster(static_cast<float>(m));
  strip->StopAnimating();
  EXPECT_TRUE(wiggling().empty()) << "no icon, nothing turns";
}

TEST_F(HintTest, AnIconWithoutAGrandparentTurnsItself) {
  makeStrip(1);
  GameObject* lone = GameObject::create("lone");
  // With no parent above it the icon is itself the object that turns, so the checks ask about it
  // and not about its old slot.
  strip->icons[0] = lone;
  strip->animateBooster(3);
  h.advance(0.25);
  EXPECT_TRUE(TweenEngine::isTweening(lone));
  strip->StopAnimating();
  EXPECT_EQ(lone->transform()->localEulerAngles(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
