// The rate, remove-ads and share popups: rating stops the offers, and no coins are ever paid for a
// purchase nobody paid for or a share that did not go out.
#include "shell/MapPopups.h"

#include <gtest/gtest.h>

#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Each test starts from a balance of 100 coins under StoreManager::KEY_COINS, so an expected
// balance is always 100 plus what was paid. The tests build one popup with make(), drive it
// through Open and its buttons' methods, and read results back from PlayerPrefs.
struct MapPopupsTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override {
    reset();
    PlayerPrefs::deleteAll();
    PlayerPrefs::setInt(StoreManager::KEY_COINS, 100);
  }
  void TearDown() override { reset(); }
  // Runs before and after each test, because popup state and installed services are static and
  // outlive the fixture.
  static void reset() {
    BackButton::resetStatics();
    Store::resetStatics();
    RatePopup::resetStatics();
    RemoveAdsPopup::resetStatics();
    SharePopup::resetStatics();
    SharePopup::shareService = nullptr;
    commonData::isPopupOpened = false;
  }
  template <class T>
  T* make() {
    GameObject* o = GameObject::create("popup");
    o->addComponent<engine::Image>();
    return o->addComponent<T>();
  }
  static int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0); }
};

TEST_F(MapPopupsTest, RatingStoresItAndCloses) {
  auto* p = make<RatePopup>();
  EXPECT_EQ(RatePopup::Instance(), p) << "reachable while hidden";
  EXPECT_FALSE(p->gameObject()->activeSelf());
  int closed = 0;
  // RateNow closes the popup itself, so the count goes from 0 to 1 there; the later Open and Close
  // leave it at 1.
  RatePopup::ClosePopupEvent.add("t", [&closed] { ++closed; });
  p->Open();
  p->RateNow();
  EXPECT_EQ(PlayerPrefs::getString("rated"), "true");
  EXPECT_FALSE(p->isOpen());
  EXPECT_EQ(closed, 1);
  p->Open();
  p->Close();
  EXPECT_EQ(closed, 1) << "one-shot";
}

TEST_F(MapPopupsTest, TheRemoveAdsOfferPaysOnlyOncePaidFor) {
  auto* p = make<RemoveAdsPopup>();
  p->Open();
  EXPECT_FALSE(p->Purchase()) << "no payment service answers";
  EXPECT_EQ(coins(), 100);
  EXPECT_FALSE(p->isOpen());

  Store::paymentService = [](int) { return false; };
  h.advance(1.1);
  p->Open();
  EXPECT_FALSE(p->Purchase()) << "payment refused";
  EXPECT_EQ(coins(), 100);

  // Starting at -1 tells "never asked" apart from a request for product 0.
  int asked = -1;
  Store::paymentService = [&asked](int product) {
    asked = product;
    return true;
  };
  h.advance(1.1);
  p->Open();
  EXPECT_TRUE(p->Purchase());
  EXPECT_EQ(asked, 0);
  // The two failed attempts added nothing, so the one paid purchase gives 100 + 50 = 150.
  EXPECT_EQ(coins(), 150);
}

TEST_F(MapPopupsTest, SharingPaysOnceAndOnlyForAShareThatWentOut) {
  auto* p = make<SharePopup>();
  p->Open();
  EXPECT_FALSE(p->AddCoins(20)) << "nothing to share through";
  SharePopup::shareService = [] { return false; };
  EXPECT_FALSE(p->AddCoins(20)) << "the share failed";
  EXPECT_EQ(coins(), 100);
  // A failed share leaves the key at 0 and so does not use up the reward: the next successful one
  // still pays, 100 + 20 = 120.
  EXPECT_EQ(PlayerPrefs::getInt(SharePopup::SHARE_KEY, 0), 0);
  SharePopup::shareService = [] { return true; };
  EXPECT_TRUE(p->AddCoins(20));
  EXPECT_FALSE(p->AddCoins(20)) << "a second tap pays nothing";
  EXPECT_EQ(coins(), 120);
  EXPECT_EQ(PlayerPrefs::getInt(SharePopup::SHARE_KEY, 0), 1);
  EXPECT_TRUE(p->isOpen()) << "sharing leaves it open";
}

}  // namespace
