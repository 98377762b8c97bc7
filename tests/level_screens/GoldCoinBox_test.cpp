// The challenge reward chest: it rocks until tapped, shows the challenge's coins, and hands over to the
// older level-complete page 3.3 s after the tap.
#include "level_screens/GoldCoinBox.h"

#include <gtest/gtest.h>

#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

// Stands for the older page: counts the calls that show it.
struct PageProbe : engine::Component {
  // Goes up once for each call, so a test can tell a page not yet shown (0) from one shown exactly
  // once (1).
  int shown = 0;
  // The method is exposed under the name the chest calls; the chest is handed only the page's
  // GameObject, not this type.
  PageProbe() { expose("ShowLevelCompletepage", &PageProbe::show); }
  void show() { ++shown; }
};

// Builds a chest by hand with its pictures, coin images and page probe. The level number is static
// and outlives a test, so TearDown puts it back to 1.
struct Chest : ::testing::Test {
  harness::Harness h;
  GoldCoinBox* chest = nullptr;
  PageProbe* page = nullptr;
  // A false flag leaves that picture null on the chest. The two frames run last, once every
  // reference is assigned, so the chest starts with its parts in place.
  void make(bool withClosed, bool withOpen) {
    GameObject* root = GameObject::create("GoldBox");
    chest = root->addComponent<GoldCoinBox>();
    if (withClosed) chest->GbClose = GameObject::create("GoldBoxCLose");
    if (withOpen) {
      chest->GbOPen = GameObject::create("GbOpen");
      chest->GbOPen->setActive(false);
    }
    chest->TapImg = GameObject::create("Tap");
    chest->Coins50 = GameObject::create("Coins50");
    chest->coins100 = GameObject::create("Coins100");
    chest->Coins50->setActive(false);
    chest->coins100->setActive(false);
    page = GameObject::create("LcAnim")->addComponent<PageProbe>();
    chest->LevelCompletePage = page->gameObject();
    h.frames(2);
  }
  void TearDown() override { TeskLevelParserXML::currentLevel = 1; }
};

// Levels 1005 and 1006 are the two sides of the step: challenge 5 still shows 50 and challenge 6
// is the first to show 100.
TEST(ChestCoins, FiftyUpToChallengeFiveThenAHundred) {
  // Challenge k is level 1000 + k, as the older map plays it.
  const std::pair<int, int> cases[] = {{1001, 50}, {1005, 50}, {1006, 100}, {1020, 100}};
  for (auto [level, coins] : cases) EXPECT_EQ(GoldCoinBox::coinsShown(level), coins) << level;
}

// Follows one tap along its timeline, with checks just before and just after each delay: 0.25 s
// and 0.35 s around the coins, 3.25 s and 3.35 s around the page.
TEST_F(Chest, TheClosedChestRocksTheTapShowsTheCoinsAndThePageFollows) {
  make(true, true);
  EXPECT_TRUE(engine::TweenEngine::isTweening(chest->GbClose.get())) << "rocking";
  // Set after the chest has started and before the tap, which shows that the tap itself picks the
  // coin image from the current level.
  TeskLevelParserXML::currentLevel = 1006;  // challenge 6
  chest->ShowGoldBox();
  EXPECT_FALSE(chest->GbClose->activeSelf());
  EXPECT_FALSE(chest->TapImg->activeSelf());
  EXPECT_TRUE(chest->GbOPen->activeSelf());
  EXPECT_EQ(chest->coinimg.get(), chest->coins100.get());
  // The image is already chosen at the tap but stays inactive until its delay of 0.3 s has passed.
  h.advance(0.25);
  EXPECT_FALSE(chest->coins100->activeSelf());
  h.advance(0.1);
  EXPECT_TRUE(chest->coins100->activeSelf()) << "the coins rise 0.3 s after the tap";
  EXPECT_FALSE(chest->Coins50->activeSelf());
  h.advance(2.9);  // 3.25 s
  EXPECT_EQ(page->shown, 0);
  h.advance(0.1);
  EXPECT_EQ(page->shown, 1);
  EXPECT_NEAR(chest->coins100->transform()->localPosition().y, GoldCoinBox::kCoinRiseY, 1e-3);
}

// With both chest pictures null the tap must still choose the coins and call the page. Challenge 4
// takes the 50 coins, and one advance of 3.4 s passes both delays.
TEST_F(Chest, WithoutItsChestPicturesTheRestStillRuns) {
  make(false, false);
  TeskLevelParserXML::currentLevel = 1004;
  chest->ShowGoldBox();
  EXPECT_EQ(chest->coinimg.get(), chest->Coins50.get());
  h.advance(3.4);
  EXPECT_TRUE(chest->Coins50->activeSelf());
  EXPECT_EQ(page->shown, 1);
}

}  // namespace
