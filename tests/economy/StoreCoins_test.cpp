// Paying for moves, time and a skip: the coins are read from their key each time, taken only when they
// cover the price, announced when taken; the push tag follows the coins either way.
#include <gtest/gtest.h>

#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/ListenerClass.h"
#include "shell/ZorbEvents.h"
#include "social/PushTags.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

class CoinsProbe : public engine::Component {
 public:
  CoinsProbe() { expose(ZorbEvents::COINS_UPDATED, &CoinsProbe::coinsupdatedfun); }
  void coinsupdatedfun() { ++updates; }
  int updates = 0;
};

struct StoreCoins : ::testing::Test {
  harness::Harness h;
  CoinsProbe* probe = nullptr;
  void SetUp() override {
    StoreManager::resetStatics();
    auto* relay = engine::GameObject::create("relay");
    probe = relay->addComponent<CoinsProbe>();
    ListenerClass::mygobj = relay;
  }
  void TearDown() override {
    StoreManager::resetStatics();
    ListenerClass::mygobj = nullptr;
  }
};

TEST_F(StoreCoins, APurchasePaysOnlyWhenTheStoredCoinsCoverThePrice) {
  const struct {
    const char* what;
    bool (*buy)();
    int price;
  } purchases[] = {{"moves", &StoreManager::GETMOVES, 25},
                   {"time", &StoreManager::GETTIME, 25},
                   {"skip", &StoreManager::GETSKIPLEVEL, 300}};
  for (const auto& p : purchases) {
    for (int held : {0, p.price - 1, p.price, p.price + 7}) {
      SCOPED_TRACE(::testing::Message() << p.what << " with " << held);
      PushTags::resetStatics();
      probe->updates = 0;
      PlayerPrefs::setInt(StoreManager::KEY_COINS, held);
      StoreManager::coins = 100000;  // a stale count must not be trusted
      const bool paid = p.buy();
      EXPECT_EQ(paid, held >= p.price);
      const int now = paid ? held - p.price : held;
      EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), now);
      EXPECT_EQ(StoreManager::SHOWCOINS(), now);
      EXPECT_EQ(probe->updates, paid ? 1 : 0);
      EXPECT_EQ(PushTags::tag(StoreManager::COINS_TAG), std::to_string(now)) << "set in any case";
    }
  }
}

TEST_F(StoreCoins, APaidPriceIsSavedToDisk) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 40);
  PlayerPrefs::save();
  ASSERT_TRUE(StoreManager::GETMOVES());
  PlayerPrefs::close();
  PlayerPrefs::open(h.dataFolder());
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS), 15);
}

TEST_F(StoreCoins, AddingCoinsSetsThePushTag) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 3);
  StoreManager::AddCoins(10);
  EXPECT_EQ(PushTags::tag(StoreManager::COINS_TAG), "13");
  EXPECT_EQ(probe->updates, 1);
}

}  // namespace
