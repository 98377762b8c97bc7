// The HUD panels: hidden while the goal hint is up, slid in when it closes (then the board's loops start,
// once however often play is started), and the goal panel away and back between the boards of a level.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::GameObject;

constexpr int kTwoBoardLevel = 12;

struct HudSlideIn : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;

  void open(kit::Hint hint, int level = 1) {
    run = std::make_unique<kit::BoardRun>(level, 1, hint);
    ASSERT_TRUE(WinningConditions::obj);
  }
  WinningConditions& hud() { return *WinningConditions::obj; }
  std::vector<GameObject*> panels() {
    return {hud().AllBoosters.get(), hud().CollectGamePael.get(), hud().MovesPanel.get(), hud().ScorePanel.get()};
  }
  float y(GameObject* g) { return g->transform()->localPosition().y; }
  float x(GameObject* g) { return g->transform()->localPosition().x; }
  // Runs until the simulated clock since the scene opened reaches t.
  void until(double t) { run->h().advance(t - engine::Time::time); }
};

TEST_F(HudSlideIn, TheHudWaitsHiddenBehindTheHintAndSlidesInWhenItCloses) {
  open(kit::Hint::Run);
  for (GameObject* g : panels()) {
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->activeSelf()) << g->name << " hidden when the goal checker is made";
  }
  EXPECT_FALSE(hud().InGameChar->activeSelf());
  until(3.9);
  for (GameObject* g : panels()) EXPECT_FALSE(g->activeSelf()) << g->name << " while the hint is up";
  until(4.1);
  for (GameObject* g : panels()) EXPECT_TRUE(g->activeSelf()) << g->name << " in as the hint closes";
  EXPECT_TRUE(hud().showMainChar) << "a score-only level shows the character";
  EXPECT_TRUE(hud().InGameChar->activeSelf());
  // Mid-slide: each panel is on its way back from where it jumped to.
  EXPECT_GT(y(hud().MovesPanel.get()), 1) << "comes down from 150 above its place";
  EXPECT_GT(y(hud().ScorePanel.get()), 1);
  EXPECT_LT(y(hud().AllBoosters.get()), -1) << "comes up from 25 below";
  EXPECT_GT(x(hud().InGameChar.get()), 1) << "comes in from 20 to the right";
  EXPECT_NEAR(y(hud().CollectGamePael.get()), 35, 1e-3) << "the goal panel waits a second";
  until(4.7);
  for (GameObject* g : {hud().MovesPanel.get(), hud().ScorePanel.get(), hud().AllBoosters.get()})
    EXPECT_NEAR(y(g), 0, 1e-3) << g->name << " at its place after half a second";
  EXPECT_NEAR(x(hud().InGameChar.get()), 0, 1e-3);
  EXPECT_GT(y(hud().CollectGamePael.get()), 34.9f);
  until(5.6);
  EXPECT_NEAR(y(hud().CollectGamePael.get()), 18.1, 1e-3);
  EXPECT_TRUE(run->gm().boardCheckStarted);
  EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(HudSlideIn, TheHintOpensOverADarkLayerThatStartsClear) {
  open(kit::Hint::Run);
  GameObject* tint = hud().TargetTint.get();
  ASSERT_NE(tint, nullptr);
  EXPECT_FLOAT_EQ(tint->getComponent<engine::SpriteRenderer>()->color.a, 0);
  until(0.7);
  EXPECT_NEAR(tint->getComponent<engine::SpriteRenderer>()->color.a, 1, 1e-3) << "dark from 0.6 s";
  until(4.7);
  EXPECT_NEAR(tint->getComponent<engine::SpriteRenderer>()->color.a, 0, 1e-3) << "clear again as the hint goes";
}

TEST_F(HudSlideIn, ASecondStartOfPlayRestartsTheLoops) {
  open(kit::Hint::TakeDown);
  WinningConditions& wc = *WinningConditions::inPlay();
  wc.ShowUIElements();
  run->h().advance(0.6);
  ASSERT_TRUE(run->gm().boardCheckStarted);
  ASSERT_EQ(GameManager::MaxWidth, run->gm().boardWidth);
  // A second start (the help closing after the hint, say) restarts the loops as the first did.
  Board::IsShuffling = true;
  GameManager::MaxWidth = 0;
  wc.ShowUIElements();
  run->h().advance(0.6);
  EXPECT_FALSE(Board::IsShuffling);
  EXPECT_EQ(GameManager::MaxWidth, run->gm().boardWidth);
}

TEST_F(HudSlideIn, TheHintTakenDownLeavesTheLevelToItsTest) {
  open(kit::Hint::TakeDown);
  EXPECT_FALSE(hud().hintOpen());
  EXPECT_FALSE(hud().TargetHintParent->activeSelf());
  EXPECT_FALSE(GameManager::gamePaused) << "a moves level plays at once";
  run->h().advance(6);
  EXPECT_FALSE(run->gm().boardCheckStarted) << "its closing was dropped: nothing starts the loops";
  for (GameObject* g : panels()) EXPECT_FALSE(g->activeSelf());
}

TEST_F(HudSlideIn, ATwoBoardLevelBringsTheGoalPanelBackOnBoardTwo) {
  open(kit::Hint::Run, kTwoBoardLevel);
  MultiGameManager& boards = *MultiGameManager::mee;
  until(6);  // the hint opens with the second board, made 0.1 s in
  ASSERT_EQ(boards.GmWConditionsList.size(), 2u);
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  ASSERT_EQ(&hud(), second) << "the last board made owns the HUD";
  GameObject* panel = hud().CollectGamePael.get();
  ASSERT_TRUE(panel->activeSelf());
  ASSERT_NEAR(y(panel), 18.1, 1e-3);
  // Board one won: its goal panel slides away and the boards move on.
  first->HideMultiBrdUI();
  first->startRoutine(first->gameOver(false, 0));
  run->h().advance(0.6);
  EXPECT_NEAR(y(panel), 35, 1e-3);
  EXPECT_FALSE(hud().InGameChar->activeSelf());
  run->h().advance(3.6);  // the slide to board two ends 3.5 s after the hand-over
  ASSERT_EQ(WinningConditions::inPlay(), second);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NEAR(y(panel), 18.1, 1e-3) << "back in half a second, no delay";
  EXPECT_EQ(hud().InGameChar->activeSelf(), hud().showMainChar);
  EXPECT_FALSE(GameManager::gamePaused);
}

}  // namespace

namespace {

TEST(HudSlideInColours, ColourSlotsComeBackIntoViewOnceTheHudIsIn) {
  kit::Level lv;
  lv.panels = "0000 / 0000 / 0000 / 0000";
  lv.attrs = {{"collecttarget", "0_12_9"}};
  kit::BoardRun run(lv, 1, kit::Hint::Run);
  WinningConditions& wc = *WinningConditions::obj;
  ASSERT_EQ(wc.collectObjList.size(), 2u);
  GameObject* board = wc.goalSlot(wc.collectObjList[0]).board.get();
  const float rest = WinningConditions::goalBoardPosition(3, wc.collectObjList[0]).y;
  EXPECT_NEAR(board->transform()->localPosition().y, rest + 35, 1e-3) << "out of view while the hint is up";
  run.h().advance(4);
  EXPECT_NEAR(board->transform()->localPosition().y, rest + 35, 0.2f);
  run.h().advance(1);
  EXPECT_NEAR(board->transform()->localPosition().y, rest, 0.2f) << "the first check with the HUD in brings it back";
}

}  // namespace
