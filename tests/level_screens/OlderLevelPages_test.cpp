// The older in-level pages as a player meets them on a level started from the older map: the level's last
// move opens the out-of-moves page; keep playing short of coins opens the purchase page, whose close brings
// the out-of-moves page back; the skip board gives up or wins the level; the fold-out opens and its switches
// drive the older sound player and the board's playlist.
#include <gtest/gtest.h>

#include <string>

#include "board/GameManager.h"
#include "effects/Scenery.h"
#include "engine/prefs/PlayerPrefs.h"
#include "economy/counts/StoreManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/CorvaneLogoAnim.h"
#include "shell/services/AudioPlayer.h"
#include "shell/services/RPlayer.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/AssembledGame.h"

namespace {

using engine::GameObject;
using harness::AssembledGame;

bool shown(const std::string& name) {
  GameObject* g = AssembledGame::object(name);
  return g && g->activeInHierarchy();
}

class OlderLevelPages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.toOlderMap()) << "now in " << game.scene();
    beforeLevel();
    ASSERT_TRUE(game.toOlderLevel()) << "now in " << game.scene();
    begin();
  }

  void begin() {
    ASSERT_TRUE(game.levelBegun(20)) << "the level began";
    pages = PopUpNavigator::obj.get();
    ASSERT_NE(pages, nullptr);
  }

  virtual void beforeLevel() {}

  // The level's moves are used up: the goal check offers the continue.
  void outOfMoves() {
    WinningConditions::allowedMoves = GameManager::moves;
    ASSERT_TRUE(game.runUntil([] { return shown("NoMovesPage"); }, 5)) << "the out-of-moves page opened";
    game.advance(0.5);
  }

  // A press, then the dispatcher's 0.3 s and a moment.
  bool tap(const std::string& name) {
    if (!game.press(name)) return false;
    game.advance(0.5);
    return true;
  }

  AssembledGame game{1, {}, true};
  PopUpNavigator* pages = nullptr;
};

TEST_F(OlderLevelPages, KeepPlayingShortOfCoinsGoesThroughThePurchasePageAndBack) {
  StoreManager::SaveCoins(10);
  outOfMoves();
  EXPECT_FALSE(AssembledGame::object("NoMovesPanel")) << "the older scene has no newer offer";
  EXPECT_EQ(pages->totalcoins->text, "10");
  ASSERT_TRUE(tap("NoMovesPage/keepmoving"));
  EXPECT_TRUE(shown("PurchasePage"));
  EXPECT_FALSE(shown("NoMovesPage"));
  ASSERT_TRUE(tap("PurchasePage/purchase_store_bg/buy_0.99"));
  EXPECT_EQ(StoreManager::SHOWCOINS(), 35);
  ASSERT_TRUE(tap("PurchasePage/PUR_Close"));
  EXPECT_FALSE(shown("PurchasePage"));
  ASSERT_TRUE(shown("NoMovesPage")) << "the purchase page's close shows the offer again";
  EXPECT_EQ(pages->totalcoins->text, "35");
  const int allowed = WinningConditions::allowedMoves;
  ASSERT_TRUE(tap("NoMovesPage/keepmoving"));
  EXPECT_FALSE(shown("NoMovesPage"));
  EXPECT_EQ(WinningConditions::allowedMoves, allowed + 5);
  EXPECT_EQ(StoreManager::SHOWCOINS(), 10);
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_FALSE(WinningConditions::obj->isGameOver) << "play goes on";
}

TEST_F(OlderLevelPages, WithTheSkipSwitchOffThePagesShowNoSkipButton) {
  StoreManager::SaveCoins(10);
  outOfMoves();
  EXPECT_FALSE(shown("NoMovesPage/SkipMoveLevel"));
  EXPECT_TRUE(shown("NoMovesPage/keepmoving"));
}

// The board from the out-of-moves page: "no" gives the level up, "yes" pays 300 coins and wins it.
class OlderSkipBoard : public OlderLevelPages, public testing::WithParamInterface<bool> {
  void beforeLevel() override {
    CorvaneLogoAnim::isSkipLeelbtn = true;
    // The balloon hint of a won level with moves left, which holds the game until a teddy is touched, has
    // been seen.
    engine::PlayerPrefs::setInt(balloonMovement::kHintKey, 1);
  }
};

TEST_P(OlderSkipBoard, GivesTheLevelUpOrPaysItWon) {
  const bool pay = GetParam();
  StoreManager::SaveCoins(pay ? 400 : 10);
  outOfMoves();
  ASSERT_TRUE(tap("NoMovesPage/SkipMoveLevel"));
  EXPECT_FALSE(shown("NoMovesPage"));
  ASSERT_TRUE(shown("SkipLevelBg"));
  EXPECT_EQ(pages->skiplevelcost->text, "300");
  EXPECT_EQ(pages->skiptotalmoney->text, std::string("Available ") + (pay ? "400" : "10"));
  ASSERT_TRUE(tap(pay ? "SkipLevelBg/Skip_Level_Yes" : "SkipLevelBg/Skip_Level_No"));
  EXPECT_FALSE(shown("SkipLevelBg"));
  const char* result = pay ? "LevelCom/LcPage" : "LevelFailNew";
  EXPECT_TRUE(game.runUntil([&] { return shown(result); }, 30)) << result << " opened";
  EXPECT_EQ(StoreManager::SHOWCOINS(), pay ? 100 : 10);
}

INSTANTIATE_TEST_SUITE_P(Choices, OlderSkipBoard, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Paid" : "GivenUp"; });

TEST_F(OlderLevelPages, TheFoldOutOpensAndItsSwitchesDriveTheOlderPlayerAndThePlaylist) {
  RPlayer* older = RPlayer::obj.get();
  ASSERT_NE(older, nullptr);
  ASSERT_NE(pages->ap.get(), nullptr) << "the playlist found on the board object";
  ASSERT_TRUE(game.press("ExitButtonsToggle"));
  game.advance(1.5);
  EXPECT_TRUE(pages->OnExit);
  EXPECT_NEAR(pages->musicBtn->transform()->localScale().x, 1, 1e-3f) << "the buttons came out";
  EXPECT_NEAR(pages->Exit->transform()->localPosition().y, 2.21f, 1e-3f);
  ASSERT_TRUE(tap("ExitButtons/musicBtn/iMusic_On"));
  EXPECT_FALSE(SETTINGUTILS::music);
  EXPECT_TRUE(older->MUSICSOURCE->mute) << "the older player's music is off";
  EXPECT_FALSE(pages->ap->enableMusic);
  EXPECT_TRUE(shown("ExitButtons/musicBtn/iMusic_Off"));
  ASSERT_TRUE(tap("ExitButtons/soundBtn/iSound_On"));
  EXPECT_FALSE(SETTINGUTILS::sound);
  EXPECT_FALSE(pages->ap->enableSoundFX);
  EXPECT_TRUE(older->SOUNDSOURCE->mute);
  ASSERT_TRUE(tap("ExitButtons/soundBtn/iSound_Off"));
  ASSERT_TRUE(tap("ExitButtons/musicBtn/iMusic_Off"));
  EXPECT_TRUE(SETTINGUTILS::music && SETTINGUTILS::sound);
  EXPECT_TRUE(pages->ap->enableMusic && pages->ap->enableSoundFX);
  EXPECT_FALSE(older->MUSICSOURCE->mute || older->SOUNDSOURCE->mute) << "turned on again, the sources sound";
  ASSERT_TRUE(game.press("ExitButtonsToggle"));
  game.advance(1);
  EXPECT_FALSE(pages->OnExit);
  EXPECT_FALSE(shown("blackbg")) << "closing the fold-out takes its dark background away";
  EXPECT_NEAR(pages->musicBtn->transform()->localScale().x, 0, 1e-3f);
}

}  // namespace
