// The goal check loop on a real board: a win or a loss is decided only once the board has settled, the
// level clock stands still while paused, and the moves/time counter on the HUD.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "goals/NoMovesPanel.h"
#include "kinds/KindsTable.h"
#include "level_map/onMouseDownFun.h"
#include "shell/services/BackButton.h"

namespace {

// No lines; swapping [1, 0] with [1, 1] makes the bottom row (colour c is slot c - 1).
constexpr const char* kSwapBoard = "2 3 4 2 / 3 4 2 3 / 4 1 3 4 / 1 2 1 3";

kit::Level level(kit::Attrs attrs) {
  kit::Level lv;
  lv.panels = "0000 / 0000 / 0000 / 0000";
  lv.attrs = {{"preMatch", "0"}};
  lv.attrs.insert(lv.attrs.end(), attrs.begin(), attrs.end());
  return lv;
}

void paint(kit::BoardRun& run, const std::string& colours) {
  const auto rows = kit::rowsOf(colours);
  const int h = static_cast<int>(rows.size());
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x)
      run.cell(x, h - 1 - r).piece()->resetMe(run.gm().pieceType(kinds::kNormalPiece),
                                              rows[static_cast<size_t>(r)][static_cast<size_t>(x)] - '1');
}

template <class Pred>
bool runUntil(kit::BoardRun& run, double seconds, Pred pred) {
  for (double t = 0; t < seconds; t += 0.02) {
    if (pred()) return true;
    run.h().frames(1);
  }
  return pred();
}

// Holds the board unsettled the way a colour-bomb sequence does.
void hold(bool held) {
  SpecialFive::BoardShouldNotStable = held;
  if (!held) BrixRelay::isStabled = true;
}

struct GoalLoop : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  WinningConditions* wc = nullptr;

  void open(kit::Attrs attrs) {
    run = std::make_unique<kit::BoardRun>(level(std::move(attrs)));
    wc = WinningConditions::obj.get();
    ASSERT_NE(wc, nullptr);
    onMouseDownFun::EndCLick = false;
  }
  void TearDown() override {
    run.reset();
    onMouseDownFun::EndCLick = false;
  }
  // The board's loops run and it settles with the swap board's colours.
  void settle() {
    paint(*run, kSwapBoard);
    run->gm().startRoutine(run->gm().BoardCheckStart(0));
    ASSERT_TRUE(runUntil(*run, 3, [] { return BrixRelay::isStabled; }));
  }
  // The last move, then frame by frame until the board settles: nothing is decided before.
  void lastMoveThenSettle() {
    run->gm().draggedFromHere({1, 0}, {1, 1});
    run->h().advance(0.22);
    ASSERT_EQ(GameManager::moves, 1);
    ASSERT_FALSE(BrixRelay::isStabled) << "the cascade runs";
    while (!BrixRelay::isStabled) {
      ASSERT_EQ(WinningConditions::lastResult, WinningConditions::Result::None) << "decided before the settle";
      ASSERT_FALSE(wc->bmovesdone);
      ASSERT_FALSE(wc->isGameOver);
      run->h().frames(1);
    }
  }
  std::string movesText() const { return wc->MovesText ? wc->MovesText->text : "<none>"; }
};

TEST_F(GoalLoop, TheSceneBoardChecksItsGoalsWithAMovesLimit) {
  open({});
  EXPECT_TRUE(wc->checking());
  EXPECT_TRUE(wc->isMaxMovesGame);
  EXPECT_EQ(wc->checkSpeed, 0.25f);
  EXPECT_FALSE(wc->isTimerGame);
}

TEST_F(GoalLoop, TheLastMoveThatMeetsTheGoalWinsOnceTheBoardSettlesWithoutAnOffer) {
  open({{"moves", "1"}, {"score", "10"}});
  settle();
  run->h().advance(0.5);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None) << "no score yet";
  lastMoveThenSettle();
  run->h().advance(0.5);
  EXPECT_NE(WinningConditions::levelEnding.get(), nullptr) << "the end of the level began";
  EXPECT_FALSE(run->gm().canMove);
  EXPECT_FALSE(NoMovesPanel::Instance() && NoMovesPanel::Instance()->isOpen()) << "no offer on a win";
  // The banner's 5 s, then the final pops.
  EXPECT_TRUE(runUntil(*run, 30, [] { return WinningConditions::lastResult != WinningConditions::Result::None; }));
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Completed);
  EXPECT_FALSE(WinningConditions::isoutofMovesAndTime) << "the win test comes before the limits";
}

TEST_F(GoalLoop, ALevelOutOfMovesIsLostOnceTheBoardSettles) {
  open({{"moves", "1"}, {"score", "100000"}});
  settle();
  lastMoveThenSettle();
  run->h().advance(0.3);
  EXPECT_TRUE(wc->bmovesdone);
  EXPECT_TRUE(GameManager::gamePaused);
  run->h().advance(0.4);
  EXPECT_TRUE(WinningConditions::isoutofMovesAndTime);
  ASSERT_TRUE(NoMovesPanel::Instance() && NoMovesPanel::Instance()->isOpen()) << "the offer to continue";
  NoMovesPanel::Instance()->Close();  // declined
  run->h().advance(1);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
  EXPECT_EQ(movesText(), "0");
}

TEST_F(GoalLoop, AnOpenedOfferToContinueKeepsTheLevelOpen) {
  open({{"moves", "3"}, {"score", "100000"}});
  hold(true);
  GameManager::moves = 3;
  run->h().advance(2);
  EXPECT_FALSE(wc->bmovesdone) << "not on a board that has not settled";
  hold(false);
  run->h().advance(1);
  NoMovesPanel* offer = NoMovesPanel::Instance();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->isOpen());
  EXPECT_EQ(BackButton::depth(), 1u) << "opened once, however many ticks asked";
  EXPECT_TRUE(wc->isGameOver);
  EXPECT_FALSE(wc->checking()) << "the loop ends at its next tick";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
}

TEST_F(GoalLoop, TheBuyMoreButtonShowsFromFiveMovesLeftAndTheCounterPulses) {
  open({{"moves", "10"}, {"score", "100000"}});
  engine::GameObject* plus = wc->PlusMovesObj.get();
  ASSERT_NE(plus, nullptr);
  hold(false);
  const struct {
    int made;
    int left;
    bool shown;
    bool pulsing;
  } steps[] = {{4, 6, false, false}, {5, 5, true, true}, {6, 4, true, true}, {10, 0, true, false},
               {10, 3, true, false}, {7, 6, false, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.made);
    GameManager::moves = s.made;
    GameManager::gamePaused = false;
    // Out of moves (made 10), the offer opens and keeps the level open, so the counter can be read.
    run->h().advance(0.3);
    EXPECT_EQ(plus->activeSelf(), s.shown);
    EXPECT_EQ(engine::TweenEngine::isTweening(wc->MovesText->gameObject()), s.pulsing);
    EXPECT_EQ(movesText(), std::to_string(s.left));
    if (s.made == 10) {
      // A continue that gives moves back starts the loop again.
      WinningConditions::allowedMoves = 13;
      wc->isGameOver = false;
      wc->bmovesdone = false;
      wc->StartRoutineCheck();
    }
  }
}

TEST_F(GoalLoop, TheClockStandsStillWhilePausedAndCountsOneSecondPerSecond) {
  open({{"timebase", "20"}, {"score", "100000"}});
  ASSERT_TRUE(wc->isTimerGame);
  EXPECT_TRUE(GameManager::gamePaused) << "a timed level waits for the goal hint";
  EXPECT_EQ(movesText(), "20");
  run->h().advance(3);
  EXPECT_EQ(wc->timeKeeper, 0);
  wc->ShowUIElements();
  EXPECT_FALSE(GameManager::gamePaused);
  wc->StartTimer();  // a second start while the clock runs adds no second clock
  run->h().advance(4);
  EXPECT_GE(wc->timeKeeper, 3);
  EXPECT_LE(wc->timeKeeper, 4);
  const int left = 20 - static_cast<int>(wc->timeKeeper);
  // The counter is written every check, so it may be one tick behind the clock.
  EXPECT_TRUE(movesText() == std::to_string(left) || movesText() == std::to_string(left + 1)) << movesText();
  GameManager::gamePaused = true;
  const float paused = wc->timeKeeper;
  run->h().advance(5);
  EXPECT_EQ(wc->timeKeeper, paused);
}

TEST_F(GoalLoop, TimeUpOnASettledBoardLosesAndTheClockNeverPassesTheTimeGiven) {
  open({{"timebase", "3"}, {"score", "100000"}});
  wc->ShowUIElements();
  run->h().advance(6);
  EXPECT_EQ(wc->timeKeeper, 3);
  EXPECT_TRUE(wc->btimedone);
  ASSERT_TRUE(NoMovesPanel::Instance() && NoMovesPanel::Instance()->isOpen()) << "the offer to continue";
  NoMovesPanel::Instance()->Close();  // declined
  run->h().advance(1);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
}

TEST_F(GoalLoop, ATimedLevelIsNeitherPausedNorEndedByItsMoveCount) {
  open({{"timebase", "60"}, {"moves", "1"}, {"score", "100000"}});
  wc->ShowUIElements();
  run->h().advance(1);
  GameManager::moves = 4;
  hold(false);
  run->h().advance(1);
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_FALSE(wc->bmovesdone);
  EXPECT_FALSE(wc->isGameOver);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
}

}  // namespace
