// The coin store popup: it opens only when no other popup is, closing it hands back to the popup that sent
// the player (once) or resumes the level, and the back key closes it.
#include "economy/Store.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"
#include "engine/platform/JavaBridge.h"
#include "services/inhouse/PloverSdkManager.h"
#include "shell/SettingPanel.h"

namespace {

struct StoreTest : ::testing::Test {
  harness::Harness h;
  Store* store = nullptr;
  void SetUp() override {
    reset();
    store = engine::GameObject::create("Store")->addComponent<Store>();
  }
  void TearDown() override { reset(); }
  // Pause, popup flag, popup stack and the bridge's record are static, so a test that leaves the
  // store open would otherwise change the next one.
  static void reset() {
    Store::resetStatics();
    PloverSdkManager::resetStatics();
    engine::platform::JavaBridgeStandIn::reset();
    BackButton::resetStatics();
    commonData::isPopupOpened = false;
    GameManager::gamePaused = false;
  }
};

TEST_F(StoreTest, MadeHiddenAndFoundAsTheInstance) {
  EXPECT_EQ(Store::Instance(), store);
  // No frame has run yet: adding the component is enough to hide its object.
  EXPECT_FALSE(store->gameObject()->activeSelf());
  EXPECT_FALSE(store->isOpen());
}

TEST_F(StoreTest, DoesNotOpenOverAnotherPopup) {
  // The flag alone blocks the store, even with an empty popup stack. The refused call must not
  // leave an entry on that stack.
  commonData::isPopupOpened = true;
  EXPECT_FALSE(store->OpenStore());
  EXPECT_FALSE(store->gameObject()->activeSelf());
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(StoreTest, OpeningLeavesThePauseAsTheOpenerSetIt) {
  for (bool paused : {false, true}) {
    GameManager::gamePaused = paused;
    ASSERT_TRUE(store->OpenStore());
    EXPECT_EQ(GameManager::gamePaused, paused);
    store->CloseStore();
    // Gives the store time to finish hiding before the next round opens it again.
    h.advance(1.1);
  }
}

TEST_F(StoreTest, ClosingWithoutAPopupToGoBackToResumesTheLevel) {
  GameManager::gamePaused = true;  // paused by the screen that opened the store over the level
  ASSERT_TRUE(store->OpenStore());
  EXPECT_TRUE(store->gameObject()->activeSelf());
  EXPECT_TRUE(commonData::isPopupOpened);
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_EQ(BackButton::CurrentPopup(), store->gameObject());
  // Closing has two stages. The flag, the pause and the popup stack change within the call, while
  // the object stays active until its shrinking ends, within 1.1 s.
  store->CloseStore();
  EXPECT_TRUE(store->gameObject()->activeSelf()) << "shrinking away";
  EXPECT_FALSE(commonData::isPopupOpened);
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(BackButton::depth(), 0u);
  h.advance(1.1);
  EXPECT_FALSE(store->gameObject()->activeSelf());
}

TEST_F(StoreTest, ThePreviousPopupComesBackOnceAndThePauseStays) {
  int reopened = 0;
  // Starts as true, so a false afterwards can only have been read inside the callback.
  bool flagWhenCalled = true;
  Store::OpenPreviousPopupEvent.add("back", [&] {
    ++reopened;
    flagWhenCalled = commonData::isPopupOpened;
  });
  GameManager::gamePaused = true;  // the sending popup paused the level
  ASSERT_TRUE(store->OpenStore());
  store->CloseStore();
  EXPECT_EQ(reopened, 1);
  EXPECT_FALSE(flagWhenCalled) << "the store is off the flag before the popup reopens";
  EXPECT_TRUE(GameManager::gamePaused) << "the popup that comes back keeps the level paused";
  EXPECT_TRUE(Store::OpenPreviousPopupEvent.empty()) << "one-shot";
  GameManager::gamePaused = false;
  // Opened again with no time in between, so opening must also work while the store is still
  // shrinking. With the event now empty, this close resumes the level and does not call the first
  // sender again.
  ASSERT_TRUE(store->OpenStore());
  store->CloseStore();
  EXPECT_EQ(reopened, 1);
  EXPECT_FALSE(GameManager::gamePaused);
  store->CloseStore();  // closed already: nothing
  EXPECT_EQ(reopened, 1);
}

TEST_F(StoreTest, TheCoinCountIsShownOnOpeningAndFollowsTheCoins) {
  auto* coins = engine::GameObject::create("CoinsText")->addComponent<engine::Text>();
  store->CoinsText = coins;
  engine::PlayerPrefs::setInt(StoreManager::KEY_COINS, 240);
  ASSERT_TRUE(store->OpenStore());
  EXPECT_EQ(coins->text, "240");
  // The prefs are changed directly, so the text can follow only through the event raised on the
  // next line.
  engine::PlayerPrefs::setInt(StoreManager::KEY_COINS, 90);
  GameConfigs2015::CoinsUpdateEvent.raise();
  EXPECT_EQ(coins->text, "90");
  store->CloseStore();
  h.advance(1.1);
  GameConfigs2015::CoinsUpdateEvent.raise();
  EXPECT_TRUE(GameConfigs2015::CoinsUpdateEvent.empty()) << "a hidden store stops listening";
}

TEST_F(StoreTest, TheBackKeyClosesTheStore) {
  ASSERT_TRUE(store->OpenStore());
  h.advance(0.6);
  harness::pressBack();
  EXPECT_FALSE(store->isOpen());
  EXPECT_FALSE(GameManager::gamePaused);
}

TEST(StoreReveal, TwoSequencesRunSideBySide) {
  using Schedule = std::vector<std::pair<int, float>>;
  // One sequence climbs from 0, the other falls from n - 2, and the last index takes the slot left
  // over. Two buttons share each 0.05 s step. For 6 the pairs are 0 and 4, 1 and 3, 2 and 5; for 5
  // they are 0 and 3, 1 and 2, then 4 alone.
  const std::pair<int, Schedule> cases[] = {
      {6, {{0, 0}, {4, 0}, {1, 0.05f}, {3, 0.05f}, {2, 0.1f}, {5, 0.1f}}},
      {5, {{0, 0}, {3, 0}, {1, 0.05f}, {2, 0.05f}, {4, 0.1f}}},
      {2, {{0, 0}, {1, 0}}},
      {1, {{0, 0}}},
      {0, {}},
  };
  for (const auto& [n, expected] : cases) {
    const Schedule got = Store::revealSchedule(n);
    // Stops here on a different length, since the loop below indexes both lists.
    ASSERT_EQ(got.size(), expected.size()) << n;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, expected[i].first) << n << " #" << i;
      EXPECT_FLOAT_EQ(got[i].second, expected[i].second) << n << " #" << i;
    }
  }
}

TEST_F(StoreTest, OpeningLabelsThePacksAndRevealsTheButtonsInPairs) {
  std::vector<engine::GameObject*> buttons;
  for (int i = 0; i < 6; ++i) {
    buttons.push_back(engine::GameObject::create("B" + std::to_string(i)));
    store->Buttons.push_back(buttons.back());
  }
  auto* price = engine::GameObject::create("BuyText")->addComponent<engine::Text>();
  price->text = "9.99";
  store->BuyTexts = {price};
  ASSERT_TRUE(store->OpenStore());
  EXPECT_EQ(price->text, "Buy");
  // Lists the visible buttons by index, not in the order they appeared.
  const auto shown = [&] {
    std::string s;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->activeSelf()) s += std::to_string(i);
    return s;
  };
  // The buttons were active when made, so opening has to hide them first. The first pair is out by
  // 0.27 s and each further 0.05 s adds the next pair of the schedule for 6.
  EXPECT_EQ(shown(), "");
  h.advance(0.27);
  EXPECT_EQ(shown(), "04");
  h.advance(0.05);
  EXPECT_EQ(shown(), "0134");
  h.advance(0.05);
  EXPECT_EQ(shown(), "012345");
}

TEST_F(StoreTest, APackPaysOnlyWhenPaidForAndEveryPackGivesFifty) {
  engine::PlayerPrefs::setInt(StoreManager::KEY_COINS, 10);
  EXPECT_FALSE(Store::BuyProduct(2)) << "no payment service: nothing for nothing";
  // From here on every payment succeeds, so the two refusals below come from the pack number being
  // out of range. Accepted packs run from 0 to the size of kProductCoins less one.
  Store::paymentService = [](int) { return true; };
  for (int pack = 0; pack < static_cast<int>(std::size(Store::kProductCoins)); ++pack) EXPECT_TRUE(Store::BuyProduct(pack));
  EXPECT_FALSE(Store::BuyProduct(-1));
  EXPECT_FALSE(Store::BuyProduct(static_cast<int>(std::size(Store::kProductCoins))));
  EXPECT_EQ(engine::PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 10 + 50 * static_cast<int>(std::size(Store::kProductCoins)));
}

TEST_F(StoreTest, AWatchedVideoPaysFiftyOnceAndASkippedOneNothing) {
  using engine::platform::JavaBridgeStandIn;
  engine::GameObject::create("PloverSdk")->addComponent<PloverSdkManager>();
  engine::PlayerPrefs::setInt(StoreManager::KEY_COINS, 0);
  h.frames(2);
  ASSERT_TRUE(store->OpenStore());
  // Tips are counted from here, so any shown while the store opened do not matter.
  const int tips = JavaBridgeStandIn::callCount("showTips");
  store->showRewardAd();
  h.frames(3);
  // One show must pay once, so this repeated message has to find nothing left to pay: 50 coins and
  // one tip, not 100 and two.
  JavaBridgeStandIn::send("onAdCallBack", "0#6");  // the reward message again, after the show closed
  h.frames(3);
  EXPECT_EQ(engine::PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 50);
  EXPECT_EQ(JavaBridgeStandIn::callCount("showTips"), tips + 1);
  EXPECT_EQ(JavaBridgeStandIn::calls().back().args.front(), Store::kVideoTip);
  // The bridge now reports the video as not watched to the end, which must bring neither coins nor
  // a tip.
  JavaBridgeStandIn::settings().rewardedVideoWatched = false;
  store->showRewardAd();
  h.frames(5);
  EXPECT_EQ(engine::PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 50) << "skipped: nothing";
  EXPECT_EQ(JavaBridgeStandIn::callCount("showTips"), tips + 1);
}

TEST_F(StoreTest, ClosingWithNoPopupToGoBackToSlidesTheMapButtonsBack) {
  auto* panel = engine::GameObject::create("SettingPanel")->addComponent<SettingPanel>();
  engine::GameObject* side = engine::GameObject::create("SideButton");
  panel->LevelSelectionLeftButtons = {side};
  h.frames(2);
  for (bool handedBack : {true, false}) {
    SCOPED_TRACE(handedBack);
    // Slides the side button off its place at x = 0. The check that away is not 0 keeps the two
    // outcomes below apart.
    panel->HideLevelSelectionButtons();
    h.advance(1.5);
    const float away = side->transform()->localPosition().x;
    ASSERT_NE(away, 0);
    // With a sender registered the store hands back to it and the map buttons stay away. The event
    // is one-shot, so the second round starts without a sender and the button returns to 0.
    if (handedBack) Store::OpenPreviousPopupEvent.add("sender", [] {});
    ASSERT_TRUE(store->OpenStore());
    h.advance(0.5);
    store->CloseStore();
    h.advance(1.5);
    EXPECT_FLOAT_EQ(side->transform()->localPosition().x, handedBack ? away : 0.0f);
    h.advance(0.5);
  }
}

}  // namespace
