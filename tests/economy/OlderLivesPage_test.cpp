// The older map's get-more-lives page as a player meets it: the header's heart opens it over the board, the
// refill button buys five lives for 100 coins, its close gives the board its taps back.
#include <gtest/gtest.h>

#include "economy/BuyLivesOlderPage.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LController.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/AssembledGame.h"

namespace {

using harness::AssembledGame;

TEST(OlderLivesPage, TheHeartOpensItTheRefillBuysFiveLivesAndTheCloseGivesTheBoardBack) {
  AssembledGame game(1, {}, true);
  ASSERT_TRUE(game.toOlderMap()) << "now in " << game.scene();
  game.advance(4);  // the map's opening
  engine::PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 2);
  StoreManager::SaveCoins(150);
  ASSERT_NE(Buttonlives::obj.get(), nullptr) << "the older map holds the lives button";
  engine::GameObject* page = Buttonlives::obj->getmorelivesobj.get();
  ASSERT_NE(page, nullptr) << "and its page";
  EXPECT_FALSE(page->activeSelf());
  ASSERT_TRUE(game.press("LifesPlus"));
  game.advance(1);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FALSE(LController::isEnabled) << "the board takes no taps under the page";
  ASSERT_TRUE(game.press("GetmorelifeBT"));
  game.advance(0.5);
  EXPECT_EQ(engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY), 5);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 50);
  ASSERT_TRUE(game.press("CloseBt"));
  game.advance(1);
  EXPECT_TRUE(LController::isEnabled);
  EXPECT_NEAR(page->transform()->localScale().x, 0, 1e-3f) << "shrunk away";
}

}  // namespace
