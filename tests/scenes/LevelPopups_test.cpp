// The level's popups as a player opens them: the pause popup from its button, the quit board from the back
// key with its feedback form, the store from the buy-more button and from a booster's buy panel, the
// booster lock popup from a locked booster. Each is opened by its real road in a level
// reached from the start-up, used, and closed again.
#include <gtest/gtest.h>

#include <string>

#include "board/GameManager.h"
#include "economy/BoosterPopups.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "economy/inlevel/ExtraPack.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "level_screens/PausePanel.h"
#include "level_screens/QuitBoard.h"
#include "shell/SubscribePopup.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/AssembledGame.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using harness::AssembledGame;

bool shown(const std::string& path) {
  GameObject* g = AssembledGame::object(path);
  return g && g->activeInHierarchy();
}

int siblingIndex(const std::string& path) {
  GameObject* g = AssembledGame::object(path);
  return g ? g->transform()->getSiblingIndex() : -1;
}

struct InLevel : testing::Test {
  AssembledGame game;
  void SetUp() override {
    ASSERT_TRUE(game.toLevel());
    ASSERT_TRUE(game.levelBegun());
  }
  // Presses the button and waits until the popup its class's accessor gives is open, with the level paused;
  // null otherwise.
  template <class P>
  P* opens(const std::string& button) {
    if (!game.press(button)) return nullptr;
    P* popup = P::Instance();
    if (!popup || !game.runUntil([&] { return popup->isOpen(); }, 2)) return nullptr;
    return GameManager::gamePaused ? popup : nullptr;
  }
  // Presses the button and, once the popup has had time to shrink away, whether it is closed and hidden and
  // play goes on with no popup left on the back key's stack.
  bool backToPlay(const std::string& button, Popup* popup) {
    if (!game.press(button)) return false;
    game.advance(1.5);
    return !popup->isOpen() && !popup->gameObject()->activeInHierarchy() && !GameManager::gamePaused &&
           BackButton::depth() == 0;
  }
};

TEST_F(InLevel, ThePauseButtonOpensThePausePopupWhoseSwitchesWorkAndResumeGoesBackToPlay) {
  ASSERT_TRUE(SETTINGUTILS::sound && SETTINGUTILS::music) << "a fresh player has both switches on";
  PausePanel* pause = opens<PausePanel>("PauseButton");
  ASSERT_NE(pause, nullptr);
  game.advance(2);
  // Drawn, and touched, under the pause button in the corner; the quit board over both.
  EXPECT_EQ(siblingIndex("PauseCanvas/PausePanel"), 0);
  EXPECT_EQ(siblingIndex("PauseCanvas/PauseButton"), 1);
  EXPECT_TRUE(shown("PausePanel/Panel/SoundSwitch/On"));
  EXPECT_TRUE(shown("PausePanel/Panel/MusicSwitch/On"));

  ASSERT_TRUE(game.press("PausePanel/Panel/SoundSwitch"));
  EXPECT_FALSE(SETTINGUTILS::sound);
  EXPECT_EQ(PlayerPrefs::getInt(SETTINGUTILS::soundKEY, 1), 0) << "the switch is kept";
  EXPECT_FALSE(shown("PausePanel/Panel/SoundSwitch/On"));
  EXPECT_TRUE(shown("PausePanel/Panel/MusicSwitch/On")) << "the other switch stays";
  EXPECT_TRUE(pause->isOpen());

  EXPECT_TRUE(backToPlay("PausePanel/Panel/Resume", pause));
  EXPECT_TRUE(shown("PauseCanvas/PauseButton"));

  // Opened again, it shows the switch as it was left.
  EXPECT_EQ(opens<PausePanel>("PauseButton"), pause) << "one pause popup a level";
  game.advance(2);
  EXPECT_FALSE(shown("PausePanel/Panel/SoundSwitch/On"));
}

TEST_F(InLevel, TheBackKeyAsksToQuitAndTheQuitBoardsFeedbackFormOpensOverIt) {
  game.back();
  QuitBoard* quit = QuitBoard::Instance();
  ASSERT_NE(quit, nullptr);
  ASSERT_TRUE(game.runUntil([&] { return quit->isOpen(); }, 2));
  EXPECT_TRUE(GameManager::gamePaused);
  game.advance(2);
  EXPECT_GT(siblingIndex("PauseCanvas/QuitBoard"), siblingIndex("PauseCanvas/PauseButton")) << "over the pause button";

  SubscribePopup* form = opens<SubscribePopup>("QuitBoard/Panel/FeedBack");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isFeedBackForm());
  game.advance(1.5);
  game.back();
  game.advance(1.5);
  EXPECT_FALSE(form->isOpen());
  EXPECT_TRUE(quit->isOpen()) << "the board stays under the closed form";

  // No: back to play, in the same level.
  EXPECT_TRUE(backToPlay("QuitBoard/Panel/No", quit));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "InGame");
}

TEST_F(InLevel, TheBuyMoreButtonShortOfCoinsOpensTheStoreAndItsCloseGoesBackToPlay) {
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 0);
  // As if all but five of the level's moves were played: the buy-more button comes out.
  WinningConditions::allowedMoves = GameManager::moves + 5;
  ASSERT_TRUE(game.runUntil([] { return shown("PlusMovesObj"); }, 3));
  Store* store = opens<Store>("PlusMovesObj");
  ASSERT_NE(store, nullptr);
  game.advance(2);
  EXPECT_EQ(store->CoinsText->text, "0");
  for (const auto& button : store->Buttons) EXPECT_TRUE(button && button->activeInHierarchy()) << "revealed";

  EXPECT_TRUE(backToPlay("Store/StorePanel/CloseButton", store));
  EXPECT_EQ(Store::Instance(), store) << "one store a level";
}

// Level 1 has the lollipop and not yet the magic stick.
TEST_F(InLevel, ALockedBoosterShowsItsLockAndAnEmptyOneItsBuyPanelWhichShortOfCoinsGoesToTheStoreAndBack) {
  BoosterLockPopup* lock = opens<BoosterLockPopup>("magic_pwr");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->BoosterUnlockText->text, BoosterLockPopup::unlockLine(3));
  game.advance(1);
  EXPECT_TRUE(backToPlay("BoosterLockPopup/Panel/Close", lock));

  // Both popups stand on one canvas order: the lock popup's canvas is the later, drawn over the buy panel's.
  GameObject* buyCanvas = AssembledGame::object("BoosterBuyPanelCanvas");
  GameObject* lockCanvas = AssembledGame::object("BoosterLockPopupCanvas");
  ASSERT_TRUE(buyCanvas && lockCanvas);
  EXPECT_LT(buyCanvas->instanceId(), lockCanvas->instanceId());

  PlayerPrefs::setInt(StoreManager::KEY_COINS, 0);
  ExtraPack::powerPacks[0] = 0;
  BoosterBuyPanel* buy = opens<BoosterBuyPanel>("loly_pwr");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->CurrentBoosterIndex, 0);
  game.advance(1);
  Store* store = opens<Store>("BoosterBuyPanel/Panel/Buy");
  ASSERT_NE(store, nullptr) << "short of coins";
  EXPECT_FALSE(buy->isOpen());
  EXPECT_EQ(ExtraPack::powerPacks[0], 0);
  game.advance(2);
  ASSERT_TRUE(game.press("Store/StorePanel/CloseButton"));
  game.advance(0.5);
  EXPECT_FALSE(store->isOpen());
  EXPECT_TRUE(buy->isOpen()) << "back from the store";
  EXPECT_TRUE(GameManager::gamePaused);
  game.advance(1.5);
  EXPECT_TRUE(backToPlay("BoosterBuyPanel/Panel/Close", buy));
}

// The offer to continue is not made with the level: it comes when the moves run out, open, with its texts
// and the player's coins, and its close button gives the level up.
TEST_F(InLevel, TheOfferToContinueComesWhenTheMovesRunOutAndItsCloseGivesUp) {
  EXPECT_EQ(NoMovesPanel::made(), nullptr) << "nothing made before it is needed";
  WinningConditions::allowedMoves = GameManager::moves;  // no moves left
  ASSERT_TRUE(game.runUntil([] { return shown("NoMovesPanel"); }, 8)) << "the offer to continue";
  NoMovesPanel* offer = NoMovesPanel::made();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->isOpen());
  game.advance(1.5);
  auto* title = AssembledGame::object("NoMovesPanel/Title");
  ASSERT_TRUE(title && title->getComponent<engine::Text>());
  EXPECT_FALSE(title->getComponent<engine::Text>()->text.empty());
  ASSERT_TRUE(game.press("NoMovesPanel/CloseButton"));
  EXPECT_TRUE(game.runUntil([] { return WinningConditions::lastResult == WinningConditions::Result::Failed; }, 10))
      << "declined, the level is lost";
}

}  // namespace
