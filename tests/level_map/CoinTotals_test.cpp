// The maps' coin boxes show the coins held and follow every change of them: a spend (as the lives page's
// refill makes) or a gain, on the newer map's bar and on the older map's level-start board.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "level_map/TargetBoard.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

struct CoinTotals : ::testing::TestWithParam<bool> {
  harness::Harness h{1, 0.02f};
  void SetUp() override {
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    scenes::MapGeneration::older = GetParam();
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
    StoreManager::SaveCoins(300);
    h.engine().loadScene("LevelSelection");
    h.advance(2);
  }
  void TearDown() override {
    scenes::MapGeneration::older = false;
    app::GameSession::resetStatics();
  }
  // The coin box of the map in play.
  std::string shown() const {
    if (GetParam()) {
      TargetBoard* board = TargetBoard::obj.get();
      return board && board->TotalCoins ? board->TotalCoins->text : "<no box>";
    }
    GameObject* g = GameObject::find("CoinsTotal");
    auto* t = g ? g->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no box>";
  }
};

}  // namespace

TEST_P(CoinTotals, TheCoinBoxFollowsASpendAndAGain) {
  EXPECT_EQ(shown(), "300");
  ASSERT_TRUE(StoreManager::CHECK_COINS_AND_DEDUCT(100));
  h.frames(1);
  EXPECT_EQ(shown(), "200");
  StoreManager::AddCoins(50, true);
  h.frames(1);
  EXPECT_EQ(shown(), "250");
}

INSTANTIATE_TEST_SUITE_P(Maps, CoinTotals, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Older" : "Newer"; });
