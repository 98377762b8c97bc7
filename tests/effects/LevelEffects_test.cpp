// The shuffle banner, the praise popup, the girl's voices and the result page's star bar.
#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include "effects/ComboPopUp.h"
#include "effects/GirlAnimController.h"
#include "effects/ShuffleAnimation.h"
#include "effects/bar.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Shared setup for the level effects. The banner and the bar keep static state that would outlive
// a test, so both are reset before each one. The goals object supplies the isGameOver flag that
// the banner and the praise popup obey.
struct LevelEffectsTest : ::testing::Test {
  harness::Harness h{1, 0.01f};
  WinningConditions* goals = nullptr;
  void SetUp() override {
    ShuffleAnimation::resetStatics();
    bar::resetStatics();
    goals = GameObject::create("goals")->addComponent<WinningConditions>();
  }
};

TEST_F(LevelEffectsTest, TheShuffleBannerIsFullyShownAfterOneSecondAndGoneAfterThree) {
  GameObject* g = GameObject::create("ShuffleAnimation");
  // The size must be set before the component is added: the banner stores it as defaultScale and
  // then hides itself by going to scale 0, all before the first frame.
  g->transform()->setLocalScale({3, 2, 1});
  g->addComponent<engine::SpriteRenderer>()->sortingOrder = 9;
  auto* banner = g->addComponent<ShuffleAnimation>();
  EXPECT_EQ(g->transform()->localScale(), (Vector3{0, 0, 0})) << "hidden from creation";
  EXPECT_EQ(banner->defaultScale, (Vector3{3, 2, 1}));
  GameObject* runner = GameObject::create("runner");
  auto* host = runner->addComponent<engine::Animator>();  // any component hosts the routine
  host->startRoutine(banner->PlayAnim());
  // No time has passed since startRoutine, so the routine has already run up to its first wait.
  // The order drops from 9 to 1 in that part.
  EXPECT_EQ(g->getComponent<engine::SpriteRenderer>()->sortingOrder, 1);
  h.advance(1.0);
  EXPECT_EQ(g->transform()->localScale(), (Vector3{3, 2, 1}));
  h.advance(0.95);
  EXPECT_EQ(g->transform()->localScale(), (Vector3{3, 2, 1})) << "held";
  // This brings the clock to 3.01 s, just after the banner has shrunk away; the sample before it
  // was at 1.95 s, still at full size.
  h.advance(1.06);
  EXPECT_EQ(g->transform()->localScale(), (Vector3{0, 0, 0}));

  goals->isGameOver = true;  // nothing once the level is over
  host->startRoutine(banner->PlayAnim());
  h.advance(1);
  EXPECT_EQ(g->transform()->localScale(), (Vector3{0, 0, 0}));
}

// SetUp has cleared the statics and the test creates no banner, so Instance() has to make the
// object itself. It is looked up by name afterwards to show that it really is in the scene.
TEST_F(LevelEffectsTest, ResetWhereNoBannerExistsMakesAnEmptyOneAtScaleZero) {
  ShuffleAnimation::Instance()->Reset();
  GameObject* made = GameObject::find("ShuffleAnimation");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->getComponent<ShuffleAnimation>(), nullptr);
  EXPECT_EQ(made->transform()->localScale(), (Vector3{0, 0, 0}));
}

// Spaces around the 1 are accepted, but trailing characters, an empty value, a missing attribute,
// a missing node and a null document all mean off. With two skip nodes the first one decides.
TEST(ShuffleSkipSwitch, OnlyAWholeOneSwitchesSkippingOn) {
  const struct {
    const char* xml;
    bool on;
  } cases[] = {
      {"<gameconfigs><skip On=\"1\"/></gameconfigs>", true},
      {"<gameconfigs><skip On=\" 1 \"/></gameconfigs>", true},
      {"<gameconfigs><skip On=\"0\"/></gameconfigs>", false},
      {"<gameconfigs><skip On=\"1x\"/></gameconfigs>", false},
      {"<gameconfigs><skip On=\"\"/></gameconfigs>", false},
      {"<gameconfigs><skip/></gameconfigs>", false},
      {"<gameconfigs/>", false},
      {"<gameconfigs><skip On=\"1\"/><skip On=\"0\"/></gameconfigs>", true},  // the first node
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    // A literal that failed to parse would look like a switch that is off, so parsing is asserted
    // first.
    ASSERT_TRUE(doc.load_string(c.xml));
    EXPECT_EQ(ShuffleAnimation::skipSwitchOf(&doc), c.on) << c.xml;
  }
  EXPECT_FALSE(ShuffleAnimation::skipSwitchOf(nullptr));
}

// The text list has three entries and the sprite list five. With UseText on, the index has to be
// limited by the texts, since a limit taken from the sprites would allow 3 and 4 and read past the
// end.
TEST_F(LevelEffectsTest, ThePraiseShowsATextClampedToTheListAndDropsASecondRequestWhileShowing) {
  GameObject* popup = GameObject::create("ComboPopUp");
  popup->transform()->setLocalPosition({0, 9, 0});
  GameObject* shown = GameObject::create("comboObj");
  shown->transform()->setParent(popup->transform(), false);
  auto* text = shown->addComponent<engine::TextMesh>();
  auto* combo = popup->addComponent<ComboPopUp>();
  combo->comboObj = shown;
  combo->UseText = true;
  combo->ComboSprites = {"p0", "p1", "p2", "p3", "p4"};
  combo->AppreciateText = {"t0", "t1", "t2"};
  h.frames(1);
  // The popup is moved out of view at y 25 in its first frame. Every accepted request brings it
  // back to the y of 9 that it was created with.
  EXPECT_EQ(popup->transform()->localPosition().y, 25) << "parked";
  int seen[3] = {};
  for (int i = 0; i < 40; ++i) {
    combo->startRoutine(combo->displayCombo(4));
    EXPECT_EQ(popup->transform()->localPosition().y, 9);
    ASSERT_GE(combo->skinIndex, 0);
    ASSERT_LE(combo->skinIndex, 2);
    EXPECT_EQ(text->text, "t" + std::to_string(combo->skinIndex));
    ++seen[combo->skinIndex];
    const std::string first = text->text;
    // The second request comes at 0.5 s and must change neither the text nor the timing: the flag
    // is clear at 1.52 s, counted from the first request. Another 0.6 s passes before the next
    // round.
    h.advance(0.5);
    combo->startRoutine(combo->displayCombo(5));  // dropped
    EXPECT_EQ(text->text, first);
    h.advance(1.02);
    EXPECT_FALSE(combo->isShowingAlready) << "free again from the 1.5 s mark";
    h.advance(0.6);
  }
  // With five equally likely draws, 40 rounds give about 24 showings of the last text against 8 of
  // the first, so the comparison leaves wide room for chance.
  EXPECT_GT(seen[2], seen[0]) << "r of 2, 3 and 4 all show the last text";
  // Once the level is over a request ends without ever setting the showing flag.
  goals->isGameOver = true;
  combo->startRoutine(combo->displayCombo(4));
  EXPECT_FALSE(combo->isShowingAlready);
}

TEST_F(LevelEffectsTest, TheGirlSpeaksHerLinesAndGoesBackToAnIdleNeverTheSecondTwiceInARow) {
  EXPECT_EQ(GirlAnimController::voiceOf(GirlStates::Cheerup), 0);
  EXPECT_EQ(GirlAnimController::voiceOf(GirlStates::Sad), 2);
  EXPECT_EQ(GirlAnimController::voiceOf(GirlStates::Win), 1);
  EXPECT_EQ(GirlAnimController::voiceOf(GirlStates::WrongMove), -1);
  EXPECT_EQ(GirlAnimController::voiceOf(GirlStates::Happy), 0) << "outside the level, always";

  GameObject* girl = GameObject::create("girl");
  auto controller = std::make_shared<engine::AnimatorController>();
  // The controller must declare this parameter, because the chosen state is passed to the animator
  // as its integer value; Win arrives as 5.
  controller->addInt("AnimCount", 0);
  auto* animator = girl->addComponent<engine::Animator>(controller);
  auto* ctl = girl->addComponent<GirlAnimController>();
  ctl->PlayAnim(GirlStates::Win);  // before her object started: she finds the animator herself
  EXPECT_EQ(animator->getInteger("AnimCount"), 5);
  int second = 0;
  // Finished() picks the next idle at random, except that IdleTwo is always followed by IdleNorm.
  // That rule alone would allow up to 100 second idles in 200 calls; the limits below ask for a
  // rarer but regular one.
  for (int i = 0; i < 200; ++i) {
    const GirlStates before = ctl->currentState;
    ctl->Finished();
    if (before == GirlStates::IdleTwo) {
      EXPECT_EQ(ctl->currentState, GirlStates::IdleNorm);
    }
    second += ctl->currentState == GirlStates::IdleTwo ? 1 : 0;
    EXPECT_EQ(animator->getInteger("AnimCount"), static_cast<int>(ctl->currentState));
  }
  EXPECT_GT(second, 20);
  EXPECT_LT(second, 70);
}

// Adds a bar with three stars and three slots at x 0, 2 and 4. Stars and starposi are matched by
// index, so star i flies to slot i and both lists must be filled in the same order.
struct StarBarTest : LevelEffectsTest {
  bar* b = nullptr;
  GameObject* circle = nullptr;
  std::vector<GameObject*> stars;
  void SetUp() override {
    LevelEffectsTest::SetUp();
    GameObject* holder = GameObject::create("bar");
    // The bar is given no pointer to this object, yet it sets its scale in the first frame, so the
    // object has to exist before that frame runs.
    GameObject* scale = GameObject::create("Barscale");
    b = holder->addComponent<bar>();
    for (int i = 0; i < 3; ++i) {
      GameObject* slot = GameObject::create("slot");
      slot->transform()->setPosition({static_cast<float>(i) * 2, 5, 0});
      b->starposi.push_back(slot);
      stars.push_back(GameObject::create("star"));
      b->Stars.push_back(stars.back());
    }
    circle = GameObject::create("circle");
    b->YellowCircle = circle;
    h.frames(1);
    EXPECT_EQ(scale->transform()->localScale(), (Vector3{0, 3.3f, 0}));
    EXPECT_EQ(circle->transform()->localScale(), (Vector3{}));
  }
};

TEST_F(StarBarTest, AStarPopsFliesToItsSlotAndIsGreetedByTheCircle) {
  b->ShowTwoStar();
  EXPECT_EQ(bar::StarCount, 2) << "at once";
  float peak = 0;
  // The scale of 5 is reached only for a moment at 0.3 s, so each of the 32 frames is sampled and
  // the largest value kept. One reading at the end would miss it.
  for (int i = 0; i < 32; ++i) {
    h.frames(1);
    peak = std::max(peak, stars[1]->transform()->localScale().x);
  }
  EXPECT_FLOAT_EQ(peak, 5) << "scale 5 at 0.3 s, then on to its slot";
  h.advance(1.0);  // 1.32 s
  EXPECT_EQ(stars[1]->transform()->localPosition(), (Vector3{2, 5, 0}));
  EXPECT_EQ(stars[1]->transform()->localScale(), (Vector3{0.3f, 0.3f, 0.3f}));
  EXPECT_EQ(circle->transform()->localScale(), (Vector3{}));
  h.advance(0.11);  // 1.43 s: the circle is over the star and growing
  EXPECT_EQ(circle->transform()->position(), (Vector3{2, 5, 0}));
  EXPECT_GT(circle->transform()->localScale().x, 0);
  // The circle grows to about 3 at 1.88 s and is back to 0 by 2.43 s. It must vanish completely,
  // as the same circle serves all three stars.
  h.advance(0.45);  // 1.88 s
  EXPECT_NEAR(circle->transform()->localScale().x, 3, 0.05f);
  h.advance(0.55);  // 2.43 s
  EXPECT_EQ(circle->transform()->localScale(), (Vector3{}));
}

// Two shows overlap, the second starting 0.2 s after the first. StarCount takes the latest value,
// so it falls from 3 to 1 and is not a maximum. The one index is shared by both shows, so the
// later follow-up decides which slot the circle goes to.
TEST_F(StarBarTest, TheCountIsTheLastShownAndQuickShowsGreetTheLatestStar) {
  b->ShowThreeStar();
  h.advance(0.2);
  b->ShowOneStar();
  EXPECT_EQ(bar::StarCount, 1);
  h.advance(0.4);  // both follow-ups ran; the first star's is the later
  h.advance(1.0);
  EXPECT_EQ(b->index, 0);
  EXPECT_EQ(circle->transform()->position(), (Vector3{0, 5, 0}));
}

TEST_F(StarBarTest, ThePageShowsTheStarsWonOneASecond) {
  // The first star comes after the 0.4 s delay and the second 1 s later, so the count is read at
  // 0.41 s and 1.41 s. The third star keeps its creation scale of 1, which shows that nothing
  // touched it.
  b->showEarned(2, 0.4f);
  h.advance(0.41);
  EXPECT_EQ(bar::StarCount, 1);
  h.advance(1.0);
  EXPECT_EQ(bar::StarCount, 2);
  h.advance(3);
  EXPECT_EQ(bar::StarCount, 2) << "no third star for two";
  EXPECT_EQ(stars[2]->transform()->localScale(), (Vector3{1, 1, 1}));
}

}  // namespace

#include "effects/LolipopAnim.h"

namespace {

// Follows one use of the hammer from flight to return. The animState value is -1 at rest and 0 for
// the strike, and the pivot's 40 degree tilt is cleared as soon as PlayAnim is called.
TEST_F(LevelEffectsTest, TheLollipopLandsBelowThePieceStrikesAfterItsFlightAndGoesHome) {
  GameObject* lolly = GameObject::create("lollipop");
  lolly->transform()->setPosition({-10, 0, 0});
  GameObject* pivot = GameObject::create("pivot");
  pivot->transform()->setParent(lolly->transform(), false);
  pivot->transform()->setLocalEulerAngles({0, 0, 40});
  GameObject* hammer = GameObject::create("hammer");
  hammer->transform()->setParent(pivot->transform(), false);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->addInt("animState", -1);
  auto* animator = hammer->addComponent<engine::Animator>(controller);
  auto* hit = hammer->addComponent<hammerAnim>();
  auto* anim = lolly->addComponent<LolipopAnim>();
  anim->Hammer = hammer;
  h.frames(1);
  anim->PlayAnim({3, 4, 0});
  EXPECT_EQ(pivot->transform()->localEulerAngles(), (Vector3{}));
  // The strike is bracketed by a sample at 1.15 s, still -1, and one at 1.25 s.
  h.advance(1.15);
  EXPECT_EQ(animator->getInteger("animState"), -1);
  h.advance(0.1);  // 1.25 s: the strike came at 1.2 s
  EXPECT_EQ(animator->getInteger("animState"), 0);
  EXPECT_EQ(lolly->transform()->position(), (Vector3{3, 3.7f, 0})) << "0.3 below the piece";
  // The test makes the two closing calls itself. resetAnimValues only puts the parameter back to
  // -1; resetLolypop sends the whole lollipop home, where it has shrunk to nothing 0.44 s later.
  hit->resetAnimValues();
  EXPECT_EQ(animator->getInteger("animState"), -1);
  hit->resetLolypop();
  h.advance(0.32);
  EXPECT_EQ(lolly->transform()->position(), (Vector3{-10, 0, 0})) << "home at once, shrinking";
  h.advance(0.12);
  EXPECT_EQ(lolly->transform()->localScale().x, 0);
}

}  // namespace
