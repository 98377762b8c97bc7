// The goal checker on a real board: the end of the level and the start of the board's loops.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "effects/ComboPopUp.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "level_map/LevelsController.h"
#include "level_map/onMouseDownFun.h"

using engine::PlayerPrefs;

namespace {

struct EndOfLevel : ::testing::Test {
  kit::Level level;
  std::unique_ptr<kit::BoardRun> run;
  WinningConditions* wc = nullptr;

  void open(int number) {
    level.number = number;
    run.reset();
    run = std::make_unique<kit::BoardRun>(level);
    wc = WinningConditions::obj.get();
    ASSERT_NE(wc, nullptr);
    ASSERT_EQ(wc->gameObject(), run->gm().gameObject()) << "the goal checker sits beside the board manager";
    onMouseDownFun::EndCLick = false;
    LevelsController::IsChallengeMode = false;
  }
  void TearDown() override {
    run.reset();
    onMouseDownFun::EndCLick = false;
    LevelsController::IsChallengeMode = false;
  }
  // Holds the board unsettled the way a colour-bomb sequence does.
  static void hold(bool held) {
    SpecialFive::BoardShouldNotStable = held;
    if (!held) BrixRelay::isStabled = true;
  }
};

TEST_F(EndOfLevel, FailWaitsForTheSettledBoardThenEndsTheBoardAndClearsTheEndClick) {
  open(1);
  hold(true);
  onMouseDownFun::EndCLick = true;
  wc->startRoutine(wc->gameOver(true, 0.5f));
  run->h().advance(0.45);
  EXPECT_EQ(run->gm().gameState, GameState::GameActive) << "nothing before the delay";
  EXPECT_TRUE(run->gm().canMove);
  run->h().advance(0.1);
  EXPECT_EQ(run->gm().gameState, GameState::GameFinalizing);
  EXPECT_FALSE(run->gm().canMove);
  EXPECT_TRUE(wc->isGameOver);
  run->h().advance(1.0);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None) << "the board is not settled";
  hold(false);
  run->h().advance(0.21);
  EXPECT_EQ(run->gm().gameState, GameState::GameOver);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
  EXPECT_FALSE(onMouseDownFun::EndCLick);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 1) << "a lost level unlocks nothing";
}

TEST_F(EndOfLevel, WinningTheNewestLevelUnlocksTheNext) {
  open(3);
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  LevelsController::TotalLevels = 30;
  hold(false);
  wc->startRoutine(wc->gameOver(false, 0));
  run->h().advance(0.1);
  EXPECT_EQ(run->gm().gameState, GameState::GameOver);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 4);
  EXPECT_TRUE(WinningConditions::Maxlevelplayed);
}

TEST_F(EndOfLevel, WinningAnOlderLevelOrAChallengeKeepsTheMapProgress) {
  open(2);
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 9);
  hold(false);
  wc->startRoutine(wc->gameOver(false, 0));
  run->h().advance(0.1);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 9);
  EXPECT_FALSE(WinningConditions::Maxlevelplayed);

  const std::pair<int, int> challenges[] = {{3, 4}, {5, 5}};  // stored challenge -> after winning 1003
  for (auto [stored, after] : challenges) {
    SCOPED_TRACE(stored);
    open(1003);
    LevelsController::IsChallengeMode = true;
    LevelsController::TotalChallengeLevels = 5;
    PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, stored);
    hold(false);
    wc->startRoutine(wc->gameOver(false, 0));
    run->h().advance(0.1);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge), after);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 1) << "the map progress stays";
  }
}

TEST_F(EndOfLevel, TimerBombLatchStopsMovesOnAMovesLevelOnly) {
  open(1);
  GameManager::moves = 0;
  EXPECT_TRUE(wc->CanMakeMove());
  TimerBombPiece::TimerStop = true;
  EXPECT_FALSE(wc->CanMakeMove());
  wc->isTimerGame = true;
  wc->TimeGiven = 30;
  wc->timeKeeper = 0;
  EXPECT_TRUE(wc->CanMakeMove()) << "the timer bomb does not block moves on a timed level";
  TimerBombPiece::TimerStop = false;
}

TEST_F(EndOfLevel, ClosingTheGoalHintStartsTheBoardLoopsHalfASecondLater) {
  open(1);
  GameManager::MaxWidth = 0;
  wc->ShowUIElements();
  run->h().advance(0.45);
  EXPECT_EQ(GameManager::MaxWidth, 0);
  run->h().advance(0.1);
  EXPECT_EQ(GameManager::MaxWidth, run->gm().boardWidth);
}

TEST_F(EndOfLevel, HiddenCandyIsFoundOnceEveryPanelOverItIsGone) {
  level.panels = "4 4 0 / 0 0 0 / 0 0 0";  // rocks on the top row
  open(1);
  auto* counter = engine::GameObject::create("candies")->addComponent<engine::TextMesh>();
  wc->FrozenCountText = counter;
  WinningConditions::HiddenCandiesLevel = {{{0, 2}, {1, 2}}, {{1, 2}}};
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  vo.HiddenCandiesCount = 2;
  wc->CheckHiddenCandies();
  EXPECT_EQ(vo.HiddenCandiesCount, 2);
  EXPECT_EQ(counter->text, "2");
  auto breakRock = [&](int x, int y) { run->cell(x, y).panel->setType(run->gm().panelType(0), 0); };
  breakRock(1, 2);
  wc->CheckHiddenCandies();
  EXPECT_EQ(vo.HiddenCandiesCount, 1) << "the two-cell candy still has a rock over it";
  EXPECT_EQ(wc->removedHiddenCandies, (std::vector<int>{1}));
  wc->CheckHiddenCandies();
  EXPECT_EQ(wc->removedHiddenCandies, (std::vector<int>{1})) << "found once";
  breakRock(0, 2);
  wc->CheckHiddenCandies();
  EXPECT_EQ(vo.HiddenCandiesCount, 0);
  EXPECT_EQ(counter->text, "0");
  EXPECT_EQ(wc->removedHiddenCandies, (std::vector<int>{1, 0}));
}

}  // namespace
