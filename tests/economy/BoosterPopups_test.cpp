// The strip's buttons and their popups in a level (lock, buy with its store detour), the start popup's
// pre-level boosters and their buy popup on the map, the picks reaching the board, and the map's unlock
// announcement.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "board/BoardTestKit.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPopups.h"
#include "economy/BoosterStatus.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "level_map/LevelsController.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "shell/services/BackButton.h"
#include "shell/services/languageSetup.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A level with the strip shown (it wakes as play begins) and the counts given; `unlocked` decides which
// boosters the strip offers.
struct InLevel : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  void start(int unlocked, std::vector<int> counts, int coins) {
    kit::Level lv;
    lv.panels = "00000 / 00000 / 00000 / 00000 / 00000";
    run = std::make_unique<kit::BoardRun>(lv);
    // The unlocked level, counts and coins are stored before AllBoosters is switched on, so the
    // strip finds them when it wakes in the frames that follow.
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, unlocked);
    StoreManager::saveBoosterArray(counts);
    StoreManager::SaveCoins(coins);
    engine::setActive(WinningConditions::obj->AllBoosters, true);
    run->h().frames(2);
    // A failed ASSERT here returns from start() only; the calling test would carry on.
    ASSERT_TRUE(BoosterStrip::obj);
    // Set by hand, since the board's loops are not run here until it comes to rest.
    BrixRelay::isStabled = true;
  }
  // Finds a strip button by its object's name, or gives null when none matches. It reads
  // BoosterStrip::obj, so start() has to come first.
  static GameObject* button(const std::string& id) {
    for (Extrapack_btns* b : BoosterStrip::obj->gameObject()->getComponentsInChildren<Extrapack_btns>())
      if (b->gameObject()->name == id) return b->gameObject();
    return nullptr;
  }
  // Reads the counts as saved in the prefs, while ExtraPack::powerPacks holds those in memory; a
  // purchase has to reach both.
  static std::vector<int> stored() { return engine::ArrayPrefs::getIntArray(StoreManager::inboosterkey); }
};

}  // namespace

TEST_F(InLevel, AButtonArmsItsBoosterOneAtATimeAndASecondTapDisarms) {
  start(14, {2, 2, 0, 0, 2, 2, 2, 0}, 0);
  ASSERT_NE(button(StoreManager::LOLYPOP), nullptr);
  harness::tap(button(StoreManager::LOLYPOP));  // through the input, as a player taps it
  EXPECT_TRUE(Extrapack_btns::armed(StoreManager::LOLYPOP));
  EXPECT_TRUE(BoosterStrip::obj->highlights[0]->activeSelf());
  harness::tap(button(StoreManager::MAGICBALL));
  EXPECT_FALSE(Extrapack_btns::armed(StoreManager::LOLYPOP)) << "arming another disarms the first";
  EXPECT_FALSE(BoosterStrip::obj->highlights[0]->activeSelf());
  EXPECT_TRUE(Extrapack_btns::armed(StoreManager::MAGICBALL));
  harness::tap(button(StoreManager::MAGICBALL));
  // "None" is the resting value of the selection: disarming has to bring it back and leave all
  // eight click counts at zero.
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
  EXPECT_EQ(Extrapack_btns::clickcount, std::vector<int>(8, 0));
  EXPECT_EQ(ExtraPack::powerPacks, (std::vector<int>{2, 2, 0, 0, 2, 2, 2, 0})) << "arming takes nothing";
}

TEST_F(InLevel, ALockedBoosterShowsItsUnlockLevelAndClosingResumes) {
  start(6, {2, 2, 0, 0, 2, 2, 2, 0}, 0);
  EXPECT_TRUE(BoosterStrip::ChacoPlusEnabled);
  EXPECT_FALSE(BoosterStrip::MagicStickEnabled);
  // Calls the handler directly instead of going through the input, so the result depends on the
  // booster's own state.
  Extrapack_btns::tap(StoreManager::MAGICBALL);
  BoosterLockPopup* lock = BoosterLockPopup::Instance();
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->isOpen());
  EXPECT_TRUE(GameManager::gamePaused);
  // The unlock line takes the slot from 0 while the title keys count from 1, so slot 3 goes with
  // "gmboo4".
  EXPECT_EQ(lock->BoosterUnlockText->text, BoosterLockPopup::unlockLine(3));
  // The leading space is part of the comparison, so the line must end in exactly 10; a number such
  // as 110 would fail.
  EXPECT_EQ(lock->BoosterUnlockText->text.substr(lock->BoosterUnlockText->text.size() - 3), " 10");
  EXPECT_EQ(lock->BoosterTitle->text, languageSetup::langObj->getNsetText("gmboo4"));
  // This booster is held and would arm with no popup showing, so only the open popup can be what
  // stops it.
  Extrapack_btns::tap(StoreManager::LOLYPOP);
  EXPECT_FALSE(Extrapack_btns::armed(StoreManager::LOLYPOP)) << "the strip takes no tap while the popup shows";
  run->h().advance(0.5);
  lock->HideBoosterLockpopup();
  EXPECT_FALSE(lock->isOpen());
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
  // Closing the lock popup leaves the count as it was.
  EXPECT_EQ(ExtraPack::powerPacks[1], 2);
}

// A pack is paid once: a second Buy while the panel leaves buys nothing; short of coins nothing changes
// and the store opens, and the panel comes back on the same slot when the store closes.
TEST_F(InLevel, BuyingAPackPaysOnceAndShortOfCoinsGoesToTheStoreAndBack) {
  // 99 coins is one short of the price of 100. Entry 6, the count behind CHOCOGRID, is 0, so a tap
  // offers the pack instead of arming the booster.
  start(14, {1, 1, 0, 0, 1, 1, 0, 0}, 99);
  Extrapack_btns::tap(StoreManager::CHOCOGRID);
  BoosterBuyPanel* buy = BoosterBuyPanel::Instance();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(buy->isOpen());
  // The panel numbers its slots differently from the counts: slot 2 here is entry 6 of powerPacks.
  EXPECT_EQ(buy->CurrentBoosterIndex, 2);
  EXPECT_EQ(buy->BoosterCost->text, "100");
  EXPECT_TRUE(GameManager::gamePaused);
  run->h().advance(0.5);
  buy->BoosterPurchase();
  EXPECT_EQ(StoreManager::SHOWCOINS(), 99) << "short: no coins taken";
  EXPECT_EQ(ExtraPack::powerPacks[6], 0);
  Store* store = Store::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->isOpen());
  EXPECT_FALSE(buy->isOpen());
  EXPECT_TRUE(GameManager::gamePaused) << "the pause stays";
  // Brings the coins to exactly 100 while the panel is closed, so the panel has to read them
  // afresh when it returns, and a balance equal to the price must be enough.
  StoreManager::AddCoins(1);
  run->h().advance(0.5);
  store->Close();
  EXPECT_TRUE(buy->isOpen()) << "back from the store";
  EXPECT_EQ(buy->CurrentBoosterIndex, 2);
  EXPECT_EQ(buy->CoinsText->text, "100");
  run->h().advance(0.5);
  buy->BoosterPurchase();
  // The first call spends all 100 coins, so a second one that was acted on would find too few and
  // open the store. The checks below for no pause and an empty popup stack would catch that, not
  // just the coin count.
  buy->BoosterPurchase();
  EXPECT_EQ(StoreManager::SHOWCOINS(), 0);
  EXPECT_EQ(ExtraPack::powerPacks[6], 3);
  EXPECT_EQ(stored()[6], 3);
  EXPECT_FALSE(buy->isOpen());
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
  EXPECT_FALSE(Extrapack_btns::armed(StoreManager::CHOCOGRID)) << "bought, not armed";
  EXPECT_EQ(BackButton::CurrentPopup(), nullptr) << "nothing left on the stack";
}

// ---- the start popup ----

namespace {

struct StartBoosters : ::testing::Test {
  harness::Harness h{1, 0.02f};
  TargetPopup* popup = nullptr;

  void open(int unlocked, std::array<int, 3> held, int coins) {
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    // Marks the reward as claimed before the map loads, so that it does not come up ahead of the
    // start popup.
    PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, unlocked);
    // Marks each booster's unlock as already announced. Otherwise the map could open its
    // announcement first, which keeps the start popup from showing, as the BoosterUnlock test
    // expects.
    for (const std::string& k : StoreManager::BoosterUnlockStrings) PlayerPrefs::setInt(k, 1);
    for (int i = 0; i < 3; ++i) StoreManager::SetBoosters(held[static_cast<size_t>(i)], i);
    StoreManager::SaveCoins(coins);
    // The map is loaded only after the prefs and counts are in place, so what it shows on arrival
    // matches the arguments.
    h.engine().loadScene("LevelSelection");
    h.advance(1);
    popup = TargetPopup::Instance();
    ASSERT_NE(popup, nullptr);
    TeskLevelParserXML::currentLevel = 1;
    popup->Open(0);
    h.advance(1.5);
    ASSERT_TRUE(popup->isOpen());
  }
  void TearDown() override { app::GameSession::resetStatics(); }
  // Looks up a start popup button by its booster index from 0, giving null when there is none.
  static BoosterStatus* status(int index) {
    for (BoosterStatus* b : BoosterStatus::all())
      if (b->BoosterIndex == index) return b;
    return nullptr;
  }
};

}  // namespace

TEST_F(StartBoosters, LockedByLevelCountsOrPlusAndATapTogglesThePick) {
  // Booster 3 has one in stock, yet it must stay locked at level 11: the level decides before the
  // count does.
  open(11, {2, 0, 1}, 0);
  ASSERT_NE(status(2), nullptr);
  EXPECT_TRUE(status(0)->button->interactable);
  EXPECT_TRUE(status(1)->button->interactable);
  EXPECT_FALSE(status(2)->button->interactable) << "booster 3 opens at 12";
  // The Unlock object is off while the booster is locked.
  EXPECT_FALSE(status(2)->Unlock->activeSelf());
  EXPECT_EQ(status(0)->BoostersHaveText->text, "2");
  // A count of zero is shown as "+", and the button stays usable because tapping it leads to the
  // buy popup.
  EXPECT_EQ(status(1)->BoostersHaveText->text, "+");
  harness::clickUI(status(0)->gameObject());
  EXPECT_EQ(StoreManager::isBooster1_selected, 1);
  EXPECT_TRUE(status(0)->Tick->activeSelf());
  harness::clickUI(status(0)->gameObject());
  EXPECT_EQ(StoreManager::isBooster1_selected, 0);
  EXPECT_FALSE(status(0)->Tick->activeSelf());
  harness::clickUI(status(2)->gameObject());
  EXPECT_EQ(StoreManager::isBooster3_selected, 0) << "a locked button takes no tap";
  // The tap on the locked button must not lead to the buy popup either, which would have closed
  // this one.
  EXPECT_TRUE(popup->isOpen());
}

TEST_F(StartBoosters, NoneHeldTheBuyPopupSetsTheCountToThreeForTwentyFiveAndTheStartPopupReturns) {
  // Level 12 opens all three boosters, and 30 coins pay for one purchase at 25: the 5 left over
  // make the second attempt fall short.
  open(12, {0, 1, 0}, 30);
  harness::clickUI(status(0)->gameObject());
  EXPECT_FALSE(popup->isOpen()) << "the start popup gives way";
  BoosterPopup* buy = BoosterPopup::Instance();
  ASSERT_NE(buy, nullptr);
  h.advance(1.5);
  ASSERT_TRUE(buy->isOpen());
  EXPECT_EQ(buy->BoosterCost->text, "25");
  EXPECT_EQ(buy->currentBoosterIndex, 0);
  buy->PurchaseBooster();
  EXPECT_EQ(StoreManager::SHOWCOINS(), 5);
  EXPECT_EQ(preLevel::held(0), 3);
  // The count on the start popup's button is refreshed by the purchase itself, before that popup
  // is back on screen.
  EXPECT_EQ(status(0)->BoostersHaveText->text, "3");
  h.advance(0.5);
  EXPECT_FALSE(buy->isOpen());
  EXPECT_TRUE(popup->isOpen()) << "the start popup comes back";
  // Short of coins: to the store, and back on the same booster when the store closes.
  harness::clickUI(status(2)->gameObject());
  h.advance(1.5);
  ASSERT_TRUE(buy->isOpen());
  buy->PurchaseBooster();
  EXPECT_EQ(StoreManager::SHOWCOINS(), 5);
  EXPECT_EQ(preLevel::held(2), 0);
  Store* store = Store::Instance();
  ASSERT_TRUE(store && store->isOpen());
  EXPECT_FALSE(popup->isOpen()) << "the start popup waits for the buy popup";
  h.advance(0.5);
  // The popups unwind one at a time: closing the store brings back the buy popup, still on booster
  // 2, and only closing that returns to the start popup.
  store->Close();
  h.advance(1.5);
  EXPECT_TRUE(buy->isOpen());
  EXPECT_EQ(buy->currentBoosterIndex, 2);
  buy->Close();
  h.advance(0.5);
  EXPECT_TRUE(popup->isOpen());
}

// The pick of a held booster puts its piece on the board and takes one from the count.
TEST_F(StartBoosters, APickedBoosterIsOnTheBoardAtStart) {
  open(12, {2, 0, 0}, 0);
  harness::clickUI(status(0)->gameObject());
  ASSERT_EQ(StoreManager::isBooster1_selected, 1);
  // The pick is held in a static, so it survives the change of scene from the map to the level.
  h.engine().loadScene("InGame");
  h.frames(2);
  GameManager* gm = GameManager::mee.get();
  ASSERT_NE(gm, nullptr);
  int colourBombs = 0;
  // pd() is tested first because a cell can be without a piece.
  gm->forEachCell([&](Board& c) { colourBombs += c.pd() && c.pd() == gm->pieceType(kinds::kSpecialFive) ? 1 : 0; });
  EXPECT_EQ(colourBombs, 1);
  // Of the two held one is left. Picking alone spends nothing; the booster is taken from the count
  // when it is put to use in the level.
  EXPECT_EQ(preLevel::held(0), 1);
}

// The first return to the map after the level that unlocks a booster announces it, once; closing the
// announcement goes on to the next level's start popup when the map was to open it.
TEST(BoosterUnlock, TheMapAnnouncesANewBoosterOnceAndClosingGoesOn) {
  // Sets itself up without the StartBoosters fixture, whose open() marks the unlocks as already
  // announced and so would silence the panel tested here.
  harness::Harness h{1, 0.02f};
  app::GameSession::resetStatics();
  scenes::registerAll(h.engine());
  PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
  // Level 8 has just been played and 9 is now unlocked, the state in which the map has the booster
  // in slot 2 to announce.
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 9);
  TeskLevelParserXML::currentLevel = 8;
  LevelsController::ShouldOpenNextPopup = true;
  h.engine().loadScene("LevelSelection");
  h.advance(4);
  BoosterUnlockPanel* panel = BoosterUnlockPanel::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isOpen());
  EXPECT_EQ(panel->BoosterTitle->text, languageSetup::langObj->getNsetText("gmboo3")) << "slot 2";
  // The announcement is recorded in the prefs, which is what keeps it from showing on the next
  // visit.
  EXPECT_EQ(PlayerPrefs::getInt("IsGridUnlocked"), 1);
  EXPECT_FALSE(TargetPopup::Instance()->isOpen()) << "the announcement holds the turn";
  h.advance(1);
  panel->Close();
  h.advance(1);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(TargetPopup::Instance()->isOpen());
  // Moving on raises the current level from 8 to 9 along with opening its start popup.
  EXPECT_EQ(TeskLevelParserXML::currentLevel, 9);
  // The next visit announces nothing.
  h.engine().loadScene("LevelSelection");
  h.advance(4);
  // The instance is fetched again because loading the scene a second time replaces its objects, so
  // the earlier panel pointer must not be used.
  EXPECT_FALSE(BoosterUnlockPanel::Instance()->isOpen());
  // A plain TEST has no TearDown, so the statics are cleared here for the tests that follow.
  app::GameSession::resetStatics();
}
