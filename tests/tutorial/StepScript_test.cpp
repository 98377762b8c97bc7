// The first levels' tutorial: the step a level opens with, the steps shown in turn as OK is pressed with
// their cells lifted in front of the backdrop and put back, and the end of a sequence.
#include <gtest/gtest.h>

#include <tuple>

#include "board/BoardTestKit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "support/HarnessInput.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/NewUserHelp.h"

namespace {

using engine::GameObject;

TEST(NewUserHelpSelection, TheStepALevelOpensWith) {
  // showhelp 2 to 6 whatever the level; showhelp 1 by the level's number; anything else none.
  const std::vector<std::tuple<int, int, int>> cases = {
      {2, 9, 26}, {3, 1, 33}, {4, 0, 34}, {5, 40, 35}, {6, 3, 36}, {1, 1, 0},  {1, 2, 42},  {1, 3, 7},
      {1, 4, 38}, {1, 5, 12}, {1, 6, 17}, {1, 7, 16}, {1, 10, 18}, {1, 18, 19}, {1, 27, 20}, {1, 105, 36},
      {1, 8, -1}, {1, 0, -1}, {0, 2, -1}, {7, 2, -1}, {25, 3, -1}};
  for (auto [showhelp, level, step] : cases)
    EXPECT_EQ(NewUserHelp::stepFor(showhelp, level), step) << "showhelp " << showhelp << ", level " << level;
}

struct StepScript : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;

  // An 8 x 8 level opened with its number recorded, as the level map does.
  void open(int number, int showhelp, int recorded) {
    kit::Level lv;
    lv.number = number;
    lv.panels = "00000000 / 00000000 / 00000000 / 00000000 / 00000000 / 00000000 / 00000000 / 00000000";
    lv.colours = lv.panels;
    lv.attrs = {{"preMatch", "1"}, {"showhelp", std::to_string(showhelp)}};
    run = std::make_unique<kit::BoardRun>(lv);
    LoadThisLevel::lvlnum = recorded;
    run->open(number);
  }
  void TearDown() override { run.reset(); }

  static int step() { return NewUserHelp::CurrenthelpNumber; }
  static NewUserHelp& help() { return *NewUserHelp::mee; }
  GameObject* piece(int x, int y) { return run->cell(x, y).piece()->thisPiece.get(); }
  float z(int x, int y) { return piece(x, y)->transform()->position().z; }
  bool backdrop() { return run->gm().transparentBg->activeSelf(); }
  GameObject* panel(int k) { return help().messageObject.at(static_cast<size_t>(k)).get(); }
  GameObject* box(int k) { return help().message_Go.at(static_cast<size_t>(k)).get(); }
  // The OK button a player sees: the panel's or box's own, else the general one.
  static GameObject* okOf(GameObject* holder) {
    for (ButtonsHandler* b : holder->getComponentsInChildren<ButtonsHandler>()) return b->gameObject();
    return nullptr;
  }
  void pressOk(GameObject* holder) {
    GameObject* ok = okOf(holder);
    ASSERT_NE(ok, nullptr);
    harness::tap(ok);
  }
  void pressGeneral() { harness::tap(help().okbtn.get()); }
  void wait(double s) { run->h().advance(s); }
};

TEST_F(StepScript, LevelTwoShowsItsStepsInOrderWithTheCellsLiftedAndPutBack) {
  open(2, 1, 2);
  EXPECT_TRUE(TargetBoard::IsHelpShowing);
  wait(1.1);
  ASSERT_EQ(step(), 42);
  EXPECT_TRUE(backdrop());
  EXPECT_TRUE(panel(2)->activeSelf());
  // The swap shown: (2,7) and (2,6) in front of the rest of the row.
  EXPECT_FLOAT_EQ(z(2, 7), ButtonsHandler::kFurtherZ);
  EXPECT_FLOAT_EQ(z(2, 6), ButtonsHandler::kFurtherZ);
  for (auto [x, y] : {std::pair{1, 6}, {3, 6}, {4, 6}}) EXPECT_FLOAT_EQ(z(x, y), ButtonsHandler::kLiftZ) << x << "," << y;
  EXPECT_FLOAT_EQ(z(5, 6), 0) << "cells not spoken of stay behind the backdrop";
  EXPECT_TRUE(help().bg2->activeSelf());
  EXPECT_FALSE(piece(1, 6)->getComponent<engine::Collider2D>()->enabled()) << "the piece not to take";
  // The arrow starts its loop a second after it is placed.
  GameObject* arrow = help().arrowdirection.get();
  const float y0 = arrow->transform()->position().y;
  wait(1.5);
  EXPECT_LT(arrow->transform()->position().y, y0 - 0.5f) << "the arrow slides down along the move";

  pressOk(panel(2));
  wait(1);
  ASSERT_EQ(step(), 43);
  EXPECT_TRUE(panel(7)->activeSelf());
  EXPECT_FALSE(panel(2)->activeSelf());
  EXPECT_FLOAT_EQ(z(2, 7), 0) << "the last step's cells went back";
  EXPECT_FLOAT_EQ(z(4, 6), 0);
  EXPECT_FLOAT_EQ(z(2, 5), ButtonsHandler::kFurtherZ);
  EXPECT_FLOAT_EQ(z(1, 5), ButtonsHandler::kLiftZ);
  EXPECT_FALSE(help().bg2->activeSelf()) << "one cell lifted further is no pair";

  pressOk(panel(7));
  wait(1);
  ASSERT_EQ(step(), 44);
  EXPECT_TRUE(box(9)->activeSelf());
  EXPECT_EQ(help().messagebox.get(), box(9));
  EXPECT_FLOAT_EQ(z(7, 2), ButtonsHandler::kFurtherZ);
  EXPECT_FLOAT_EQ(z(6, 2), ButtonsHandler::kFurtherZ);
  EXPECT_FLOAT_EQ(z(2, 5), 0);

  pressOk(box(9));
  wait(1);
  ASSERT_EQ(step(), 45);
  EXPECT_FALSE(box(9)->activeSelf()) << "step 45 takes the box down";
  EXPECT_TRUE(panel(7)->activeSelf());
  EXPECT_FLOAT_EQ(z(7, 2), 0);
  EXPECT_FLOAT_EQ(z(4, 0), ButtonsHandler::kLiftZ);

  pressOk(panel(7));
  wait(1);
  EXPECT_EQ(step(), NewUserHelp::kNone) << "46 closes the sequence";
  EXPECT_FALSE(backdrop());
  EXPECT_FALSE(TargetBoard::IsHelpShowing);
  EXPECT_FALSE(panel(7)->activeSelf());
  EXPECT_FLOAT_EQ(z(4, 0), 0);
  EXPECT_FALSE(GameManager::gamePaused) << "the board plays on after the press's pause";
}

TEST_F(StepScript, TwoQuickPressesAdvanceOneStep) {
  open(2, 1, 2);
  wait(1.1);
  ASSERT_EQ(step(), 42);
  GameObject* ok = okOf(panel(2));
  harness::tap(ok);
  // Still there and taking touches while it shrinks.
  harness::tap(ok);
  wait(1.5);
  EXPECT_EQ(step(), 43) << "a second press while the first advance is due would skip step 43";
  EXPECT_TRUE(panel(7)->activeSelf());
}

TEST_F(StepScript, ShowhelpTwoRunsItsBoxesToItsFinalStep) {
  open(9, 2, 0);
  wait(1.1);
  ASSERT_EQ(step(), 26);
  EXPECT_TRUE(box(0)->activeSelf());
  wait(1);
  EXPECT_NEAR(help().okbtn->transform()->localScale().x, 2.5f, 0.01f) << "step 26 shows the general OK button";
  // Each press: the next box and its column (or row) of cells.
  const std::vector<std::tuple<int, int, std::pair<int, int>>> shown = {
      {27, 1, {1, 6}}, {28, 10, {2, 6}}, {29, 11, {4, 6}}, {30, 2, {1, 3}}};
  GameObject* previousBox = box(0);
  for (auto [n, k, cell] : shown) {
    harness::tap(n == 27 ? help().okbtn.get() : okOf(previousBox));
    wait(1.2);
    ASSERT_EQ(step(), n);
    EXPECT_TRUE(box(k)->activeSelf()) << "step " << n;
    EXPECT_FLOAT_EQ(z(cell.first, cell.second), ButtonsHandler::kLiftZ) << "step " << n;
    previousBox = box(k);
  }
  harness::tap(okOf(previousBox));
  wait(1.2);
  EXPECT_EQ(step(), NewUserHelp::kNone) << "31 is final";
  EXPECT_TRUE(box(3)->activeSelf());
  EXPECT_FALSE(TargetBoard::IsHelpShowing);
  EXPECT_TRUE(backdrop()) << "the final step keeps its message up";
  EXPECT_FLOAT_EQ(z(1, 3), 0);
  pressGeneral();
  wait(1.2);
  EXPECT_FALSE(backdrop()) << "the press after the final step closes the tutorial";
  EXPECT_EQ(step(), NewUserHelp::kNone);
}

TEST_F(StepScript, ALevelWithoutItsNumberRecordedShowsNothingAndLeavesTheFlagDown) {
  // Nothing would lower it again: the board's hint, the booster lock notice and the drags would hold back.
  open(2, 1, 0);
  wait(2);
  EXPECT_FALSE(TargetBoard::IsHelpShowing);
  EXPECT_FALSE(backdrop());
  EXPECT_FALSE(ButtonsHandler::mee->isInvoking());
}

TEST_F(StepScript, LevelOneWaitsForThePlayerWithItsButtonShrunk) {
  open(1, 1, 1);
  wait(2);
  EXPECT_EQ(step(), 0);
  EXPECT_FALSE(backdrop()) << "nothing is shown by itself";
  GameObject* ok = help().okbtn.get();
  EXPECT_FLOAT_EQ(ok->transform()->localScale().x, 0);
  EXPECT_EQ(ok->transform()->localPosition().x, -43.05876f);
  // The board's request shows step 0; the press then shows it again and leaves the step at 1.
  run->gm().callToNextInstruction();
  wait(0.5);
  EXPECT_TRUE(panel(1)->activeSelf());
  EXPECT_FLOAT_EQ(z(3, 4), ButtonsHandler::kFurtherZ);
  pressOk(panel(1));
  wait(1);
  EXPECT_EQ(step(), 1);
  EXPECT_TRUE(panel(1)->activeSelf());
}

TEST_F(StepScript, APressPausesTheBoardForASecondThenStartsTheClock) {
  kit::Level lv;
  lv.number = 2;
  lv.panels = "00000000 / 00000000 / 00000000 / 00000000 / 00000000 / 00000000 / 00000000 / 00000000";
  lv.colours = lv.panels;
  lv.attrs = {{"preMatch", "1"}, {"showhelp", "1"}, {"timebase", "60"}};
  run = std::make_unique<kit::BoardRun>(lv);
  LoadThisLevel::lvlnum = 2;
  run->open(2);
  wait(1.1);
  ASSERT_EQ(step(), 42);
  pressOk(panel(2));
  EXPECT_TRUE(GameManager::gamePaused);
  wait(0.7);
  EXPECT_TRUE(GameManager::gamePaused);
  wait(0.5);
  EXPECT_FALSE(GameManager::gamePaused);
  const float before = WinningConditions::inPlay()->timeKeeper;
  wait(2.1);
  EXPECT_GT(WinningConditions::inPlay()->timeKeeper, before) << "the clock runs";
}

}  // namespace
