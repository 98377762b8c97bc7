// The coin store popup: it opens only when no other popup is, closing it hands back to the popup that sent
// the player (once) or resumes the level, and the back key closes it.
#include "economy/Store.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/BackButton.h"
#include "shell/commonData.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace {

struct StoreTest : ::testing::Test {
  harness::Harness h;
  Store* store = nullptr;
  void SetUp() override {
    reset();
    store = engine::GameObject::create("Store")->addComponent<Store>();
  }
  void TearDown() override { reset(); }
  static void reset() {
    Store::resetStatics();
    BackButton::resetStatics();
    commonData::isPopupOpened = false;
    GameManager::gamePaused = false;
  }
};

TEST_F(StoreTest, MadeHiddenAndFoundAsTheInstance) {
  EXPECT_EQ(Store::Instance(), store);
  EXPECT_FALSE(store->gameObject()->activeSelf());
  EXPECT_FALSE(store->isOpen());
}

TEST_F(StoreTest, DoesNotOpenOverAnotherPopup) {
  commonData::isPopupOpened = true;
  EXPECT_FALSE(store->OpenStore());
  EXPECT_FALSE(store->gameObject()->activeSelf());
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(StoreTest, ClosingWithoutAPopupToGoBackToResumesTheLevel) {
  ASSERT_TRUE(store->OpenStore());
  EXPECT_TRUE(store->gameObject()->activeSelf());
  EXPECT_TRUE(commonData::isPopupOpened);
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_EQ(BackButton::CurrentPopup(), store->gameObject());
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
  bool flagWhenCalled = true;
  Store::OpenPreviousPopupEvent.add("back", [&] {
    ++reopened;
    flagWhenCalled = commonData::isPopupOpened;
  });
  ASSERT_TRUE(store->OpenStore());
  store->CloseStore();
  EXPECT_EQ(reopened, 1);
  EXPECT_FALSE(flagWhenCalled) << "the store is off the flag before the popup reopens";
  EXPECT_TRUE(GameManager::gamePaused) << "the popup that comes back keeps the level paused";
  EXPECT_TRUE(Store::OpenPreviousPopupEvent.empty()) << "one-shot";
  GameManager::gamePaused = false;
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

}  // namespace
