// Ways a player got stuck, each tried through the assembled game as a player meets it: the real start-up,
// the real scenes and presses through the pointer and the back key.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/SwapBot.h"
#include "board/GameManager.h"
#include "board/PieceTracker.h"
#include "economy/BoosterStatus.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "economy/counts/StoreManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "level_map/LController.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_map/TargetBoard.h"
#include "level_screens/TargetPopup.h"
#include "shell/services/BackButton.h"
#include "support/AssembledGame.h"

namespace {

using harness::AssembledGame;

// A player far enough on the map for the start popup's boosters, with none of them held.
void boostersUnlocked(engine::Engine&) { engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 14); }

// On the map, ready for a tap: the cover gone and no popup the map opened on its own left on top.
bool mapReady(AssembledGame& game) {
  return game.runUntil([&] {
    LevelsController* map = LevelsController::Instance();
    if (!map || (map->LoadingBG && map->LoadingBG->enabled()) || LevelsController::IsNextClicked) return false;
    if (BackButton::CurrentPopup()) {
      game.back();
      game.advance(BackButton::kIgnoreSeconds + 0.1);
      return false;
    }
    return true;
  });
}

TEST(SoftLocks, TheStartPopupComesBackWhole_AfterABuyPopupOpenedWhileItsButtonsCameIn) {
  // The buy popup opens at once, or a moment before the start popup's buttons would have come in.
  for (const double after : {0.0, 0.3}) {
    SCOPED_TRACE(after);
    AssembledGame game(1, boostersUnlocked);
    ASSERT_TRUE(game.toMap());
    ASSERT_TRUE(mapReady(game));
    LevelsController* map = LevelsController::Instance();
    // The current level, where the map stands.
    const size_t level = static_cast<size_t>(LevelsController::unlockedLevel(1));
    ASSERT_GE(map->Levels.size(), level);
    ASSERT_TRUE(game.press(map->Levels[level - 1]->gameObject()));
    TargetPopup* start = TargetPopup::Instance();
    ASSERT_TRUE(start);
    ASSERT_TRUE(game.runUntil([&] { return start->isOpen(); }, 2)) << "the level's tap opens its start popup";
    game.advance(after);
    ASSERT_NE(BackButton::CurrentPopup(), start->gameObject()) << "still revealing its buttons";
    // The first booster (unlocked from level 4 on, none held): its tap opens the buy popup.
    ASSERT_TRUE(game.press("Booster1"));
    BoosterPopup* buy = BoosterPopup::Instance();
    ASSERT_TRUE(buy);
    ASSERT_TRUE(game.runUntil([&] { return BackButton::CurrentPopup() == buy->gameObject(); }, 3));
    game.advance(BackButton::kIgnoreSeconds + 0.1);
    game.back();
    // Back: its buttons come in and it is the back key's again.
    ASSERT_TRUE(game.runUntil([&] { return BackButton::CurrentPopup() == start->gameObject(); }, 5))
        << "the start popup came back off the back-key stack";
    ASSERT_FALSE(start->Buttons.empty());
    EXPECT_TRUE(start->Buttons.front()->activeInHierarchy()) << "its Play button is shown";
    game.advance(BackButton::kIgnoreSeconds + 0.1);
    game.back();
    game.advance(0.5);
    EXPECT_FALSE(start->isOpen()) << "the back key closes it";
  }
}

TEST(SoftLocks, TheBackKeyRightAfterPlayStillOpensTheLevel) {
  // The level loads a moment after Play, under the map's cover; a close meanwhile left the cover up for good.
  for (const bool closeButton : {false, true}) {
    SCOPED_TRACE(closeButton ? "close button" : "back key");
    AssembledGame game;
    ASSERT_TRUE(game.toMap());
    ASSERT_TRUE(mapReady(game));
    LevelsController* map = LevelsController::Instance();
    ASSERT_TRUE(game.press(map->Levels[0]->gameObject()));
    TargetPopup* start = TargetPopup::Instance();
    ASSERT_TRUE(game.runUntil([&] { return BackButton::CurrentPopup() == start->gameObject(); }, 5));
    game.advance(BackButton::kIgnoreSeconds + 0.1);
    ASSERT_TRUE(game.press(start->Buttons.front().get()));
    if (closeButton) ASSERT_TRUE(game.press("PopupCanvas/TargetPopup/Popup/Close"));
    else game.back();
    EXPECT_TRUE(game.runUntilScene("InGame", 10)) << "now in \"" << game.scene() << "\"";
  }
}

TEST(SoftLocks, TheOlderMoreGamesPageClosesAndGivesTheMapBack) {
  AssembledGame game(1, {}, true);
  ASSERT_TRUE(game.toOlderMap());
  game.advance(4);
  const auto pressSettled = [&](const std::string& name) {
    return game.runUntil([&] {
      engine::GameObject* g = AssembledGame::object(name);
      return g && g->activeInHierarchy() && game.press(g);
    }, 5);
  };
  ASSERT_TRUE(pressSettled("Setting_Btn"));
  game.advance(1.5);
  ASSERT_TRUE(pressSettled("Moregames"));
  game.advance(1.5);
  engine::GameObject* page = AssembledGame::object("MoreGamePage");
  ASSERT_TRUE(page && page->activeInHierarchy()) << "the more-games page shows";
  EXPECT_FALSE(LController::isEnabled) << "the map holds still under it";
  ASSERT_TRUE(pressSettled("MoreGamePage/MG_Close")) << "the page has a close";
  game.advance(1);
  EXPECT_FALSE(page->activeInHierarchy());
  EXPECT_TRUE(LController::isEnabled) << "the map takes input again";
}

TEST(SoftLocks, ALevelWithNoHelpStepLeavesTheHelpFlagDownAndTakesASwap) {
  // Level 4 opens with a help page, not with a step of the step script. With the flag left up its board would
  // give no hint and no lock notice for the rest of the run, and a touch could start no drag.
  app::GameSession game(4, 1);
  ASSERT_TRUE(game.playing()) << "the level's help was pressed through and play began";
  EXPECT_FALSE(TargetBoard::IsHelpShowing);
  bool atRest = false;
  for (int i = 0; i < 1500 && !atRest; ++i) {
    game.frame();
    atRest = app::GameSession::boardAtRest();
  }
  EXPECT_TRUE(atRest) << "the board settles and takes a swap";
  EXPECT_FALSE(TargetBoard::IsHelpShowing);
}

}  // namespace
