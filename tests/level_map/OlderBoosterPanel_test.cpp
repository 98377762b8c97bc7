// The older level-start board's booster panel: a slot's "Plus" names its booster; none held, the board
// gives way to the panel's offer, some held, the slot's pick flips; buying takes 25 coins once for three,
// short of coins the panel and board close toward the store with nothing taken; the close brings the
// board back.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "economy/BoosterPanel.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/TargetPage.h"
#include "level_map/onMouseDownFun.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Drives the older map's booster panel through its static controllers and checks what the player
// would see and hold. A test calls openBoard first, which writes coins and holdings to the saved
// prefs, loads the map and opens level 12's board. It then acts by a direct call or by a tap, and
// advances the harness clock so that moves and delayed page changes finish before the checks. The
// helpers below dereference the panel and board without a null check, so they rely on openBoard
// having succeeded.
struct OlderBoosterPanel : ::testing::Test {
  harness::Harness h{1, 0.02f};

  // The generation flag and the session statics outlive a test, so they are set here before
  // openBoard loads the scene, and TearDown puts them back for tests that follow in the same
  // process.
  void SetUp() override {
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    scenes::MapGeneration::older = true;
  }
  void TearDown() override {
    scenes::MapGeneration::older = false;
    app::GameSession::resetStatics();
  }

  // The older map at level 12 (all three slots open) with the board open on level 12, where the map stands.
  void openBoard(int coins, int held1, int held2, int held3) {
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 12);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, 1);
    StoreManager::SaveCoins(coins);
    // The second argument is the booster's zero-based index, the same one preLevel::held takes:
    // index 2 is horizontal power, stored under BOOSTER_KEY3.
    StoreManager::SetBoosters(held1, 0);
    StoreManager::SetBoosters(held2, 1);
    StoreManager::SetBoosters(held3, 2);
    // Level 12's booster note has been seen: nothing covers the map.
    if (const TargetBoard::Note* note = TargetBoard::noteFor(12)) PlayerPrefs::setInt(note->flag, 1);
    h.engine().loadScene("LevelSelection");
    // One frame runs before the static board and panel pointers are read.
    h.frames(1);
    ASSERT_NE(board(), nullptr);
    ASSERT_NE(panel(), nullptr);
    h.advance(3);
    harness::tap(LController::obj->button(12)->gameObject());
    h.advance(1.5);
    ASSERT_TRUE(boardShown());
  }
  // Both pointers are read afresh on each call, because the table test loads the map again for
  // every case.
  static TargetBoard* board() { return TargetBoard::obj.get(); }
  static BoosterPanel* panel() { return BoosterPanel::obj.get(); }
  // Being active is not enough: the panel counts as shown only once its scale has grown past 0.99,
  // so a check made midway through opening fails.
  static bool panelShown() {
    GameObject* g = panel()->gameObject();
    return g->activeInHierarchy() && g->transform()->localScale().x > 0.99f;
  }
  // The board may stay active while it is moved aside, so its position decides. The comparison
  // takes kAwayX as negative: the board is shown while it is nearer to 0 than to kAwayX.
  static bool boardShown() {
    return TargetPage::obj && board()->LS_TargetBoard->activeInHierarchy() &&
           TargetPage::obj->Board1->transform()->localPosition().x > TargetPage::kAwayX / 2;
  }
  static std::string title() { return panel()->boostername_title->getComponent<engine::TextMesh>()->text; }
  static std::string coinsShown() { return panel()->TotalCoins->getComponent<engine::TextMesh>()->text; }
};

TEST_F(OlderBoosterPanel, OfferToggleBuyAndCloseFollowThePreLevelRules) {
  enum class Then { Nothing, Buy, Close };
  struct Case {
    const char* what;
    const char* button;
    int held;  // of the button's booster
    int coins;
    Then then;
    bool offer;           // the panel opens with this booster's picture and title
    int coinsAfter, heldAfter;
    bool storeAfter;      // the store page opens a second later
    bool boardBackAfter;  // the level-start board comes back a second later
  };
  // The price of 25 sets the buy rows: 40 leaves 15, exactly 25 leaves 0, and 24 is one short, so
  // coins and holding stay as they were.
  const Case cases[] = {
      {"none held: the offer", "HR_Power", 0, 40, Then::Nothing, true, 40, 0, false, false},
      {"held: a toggle, no panel", "ColorBomb", 2, 40, Then::Nothing, false, 40, 2, false, true},
      {"buy with coins", "HR_Power", 0, 40, Then::Buy, true, 15, 3, false, true},
      {"buy at exactly the price", "ColorBomb", 0, 25, Then::Buy, true, 0, 3, false, true},
      {"buy short of coins", "VR_Power", 0, 24, Then::Buy, true, 24, 0, true, false},
      {"close", "VR_Power", 0, 40, Then::Close, true, 40, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BoosterPanel::Row* row = BoosterPanel::rowOf(c.button);
    ASSERT_NE(row, nullptr);
    int held[3] = {0, 0, 0};
    // Only the case's own booster is stocked; the other two stay at zero.
    held[row->booster] = c.held;
    openBoard(c.coins, held[0], held[1], held[2]);
    panel()->DisplayBooster(c.button);
    h.advance(0.7);
    EXPECT_EQ(panelShown(), c.offer);
    EXPECT_EQ(boardShown(), !c.offer) << "the board gives way to the offer only";
    if (c.offer) {
      EXPECT_EQ(title(), row->title);
      GameObject* pictures[] = {panel()->booster1.get(), panel()->booster2.get(), panel()->booster3.get()};
      // The pictures are not in booster order: indices 1 and 2 are swapped. HR_Power is booster 2,
      // so it shows picture index 1, the panel's booster2.
      const int shown = row->booster == 0 ? 0 : row->booster == 1 ? 2 : 1;
      for (int p = 0; p < 3; ++p) EXPECT_EQ(pictures[p]->activeSelf(), p == shown) << "picture " << p + 1;
      EXPECT_EQ(coinsShown(), std::to_string(c.coins));
    } else {
      EXPECT_TRUE(preLevel::picked(row->booster));
      // Tick 1 is named outright because ColorBomb is the only held row; a held row for another
      // slot would need that slot's tick.
      EXPECT_TRUE(board()->BoosterTick1->activeSelf());
      panel()->DisplayBooster(c.button);
      EXPECT_FALSE(preLevel::picked(row->booster)) << "a second tap clears the pick";
      EXPECT_FALSE(board()->BoosterTick1->activeSelf());
    }
    if (c.then == Then::Buy) onMouseDownFun::AfterClick("BOOSTER_BUY");
    if (c.then == Then::Close) onMouseDownFun::AfterClick("BPClose");
    // The panel must be gone after 0.4 seconds; the further 1.2 below carry the clock past the
    // one-second delay before the store or board appears.
    h.advance(0.4);
    if (c.then != Then::Nothing) {
      EXPECT_FALSE(panel()->gameObject()->activeSelf()) << "the panel has gone";
      // A second buy with the panel gone takes nothing: the coins are taken once.
      onMouseDownFun::AfterClick("BOOSTER_BUY");
    }
    h.advance(1.2);
    EXPECT_EQ(StoreManager::SHOWCOINS(), c.coinsAfter);
    EXPECT_EQ(preLevel::held(row->booster), c.heldAfter);
    EXPECT_EQ(board()->Storepage->activeSelf(), c.storeAfter);
    // Rows without a second action had their board checked before this point.
    if (c.then != Then::Nothing) {
      EXPECT_EQ(boardShown(), c.boardBackAfter);
    }
    // The holding of 3 leaves out the buy that was short of coins, where the slot keeps its buy
    // image.
    if (c.then == Then::Buy && c.heldAfter == 3) {
      GameObject* buyImage[] = {board()->BS_PlusImg1.get(), board()->BS_PlusImg2.get(), board()->BS_PlusImg3.get()};
      engine::TextMesh* count[] = {board()->Booster1_plustext.get(), board()->Booster2_plustext.get(),
                                   board()->Booster3_plustext.get()};
      // Slots count from one and these arrays run in slot order, not booster order: HR_Power is
      // booster 2 but sits in slot 2, so its index is 1.
      const int slot = row->slot - 1;
      EXPECT_FALSE(buyImage[slot]->activeSelf()) << "the slot's buy image gives way to its count";
      EXPECT_TRUE(count[slot]->gameObject()->activeSelf());
      EXPECT_EQ(count[slot]->text, "3");
      EXPECT_EQ(coinsShown(), std::to_string(c.coinsAfter));
    }
  }
}

TEST_F(OlderBoosterPanel, HoldingSomeTheBuyButtonTakesNothingAndTurnsToTheStore) {
  // With 100 coins the purchase is affordable, so only the booster already held can explain why
  // nothing is taken.
  openBoard(100, 0, 0, 0);
  panel()->DisplayBooster("HR_Power");
  h.advance(0.7);
  // Bought elsewhere while the offer is up.
  StoreManager::SetBoosters(1, 2);
  onMouseDownFun::AfterClick("BOOSTER_BUY");
  h.advance(1.5);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 100);
  EXPECT_EQ(preLevel::held(2), 1);
  EXPECT_TRUE(board()->Storepage->activeSelf());
}

TEST_F(OlderBoosterPanel, TheSelectCloseFadesTheBackdropAndFreesTheMap) {
  openBoard(40, 0, 0, 0);
  // Switched off by hand, so the true expected below has to come from the close.
  LController::isEnabled = false;
  onMouseDownFun::AfterClick("SPClose");
  h.advance(1);
  EXPECT_TRUE(LController::isEnabled);
  EXPECT_FALSE(board()->BlackImage->activeSelf());
}

TEST_F(OlderBoosterPanel, TappingASlotsPlusOnTheOlderMapOpensThePanelForThatSlotsBooster) {
  openBoard(40, 0, 0, 0);
  // Slot 2 shows booster 3, horizontal power.
  GameObject* plus = board()->B_plus2.get();
  // The object's own name says nothing about its booster, so the HR_Power expected below must be
  // worked out from the slot when the tap is handled.
  ASSERT_EQ(plus->name, "Plus");
  harness::tap(plus);
  h.advance(0.4);
  EXPECT_EQ(onMouseDownFun::clickBtName, "HR_Power");
  EXPECT_EQ(BoosterPanel::selectedButton, "HR_Power");
  h.advance(0.7);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(title(), "Horizontal Power");
  EXPECT_TRUE(panel()->booster2->activeSelf());
  // The buy button as a finger presses it.
  harness::tap(GameObject::find("BOOSTER_BUY"));
  // Two seconds cover the panel's closing and the board's delayed return; 40 coins less 25 leaves
  // 15.
  h.advance(2);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 15);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::BOOSTER_KEY3), 3);
  EXPECT_EQ(board()->Booster2_plustext->text, "3");
  EXPECT_TRUE(boardShown());
}

TEST_F(OlderBoosterPanel, TheArrowsSlideThePanelsPages) {
  openBoard(40, 0, 0, 0);
  panel()->DisplayBooster("ColorBomb");
  h.advance(0.7);
  GameObject* all = GameObject::find("AllBoosterPannel");
  ASSERT_NE(all, nullptr);
  // Right goes first, so that the left arrow then has a distance to bring the pages back.
  harness::tap(GameObject::find("Right_Arrow"));
  h.advance(0.6);
  EXPECT_NEAR(all->transform()->localPosition().x, BosterPannelMove::kRightX, 1e-3);
  harness::tap(GameObject::find("Left_Arrow"));
  h.advance(0.6);
  EXPECT_NEAR(all->transform()->localPosition().x, BosterPannelMove::kLeftX, 1e-3);
}

}  // namespace
