// A level of two boards (built-in level 12) and the flights of collected panels, on real boards.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

constexpr int kTwoBoardLevel = 12;

TEST(MultiBoard, TheSecondBoardIsACopyMadeFromItsOwnCellData) {
  kit::BoardRun run(kTwoBoardLevel);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(TeskLevelParserXML::totalBrds, 2);
  EXPECT_EQ(boards.GmList.size(), 1u);
  run.h().advance(0.15);
  ASSERT_EQ(boards.GmList.size(), 2u);
  ASSERT_EQ(boards.GmWConditionsList.size(), 2u);
  GameObject* second = boards.GmList[1].get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name.back(), '2');
  EXPECT_EQ(TeskLevelParserXML::currentBoard, 2);
  EXPECT_EQ(boards.GmWConditionsList[1].get(), second->getComponent<WinningConditions>());
  EXPECT_EQ(second->transform()->position(), boards.GmList[0]->transform()->position());
  EXPECT_EQ(second->getComponent<GameManager>()->elementsAndGlass, TargetPopup::PregameValues);
}

TEST(MultiBoard, AWonBoardHandsPlayToTheNextWithoutEndingTheLevel) {
  kit::BoardRun run(kTwoBoardLevel);
  run.h().advance(0.6);  // the copy is made and the start-up hold is over
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(boards.GmList.size(), 2u);
  ASSERT_TRUE(WinningConditions::isMultiBoard);
  EXPECT_FALSE(MultiGameManager::BoardOver);
  WinningConditions* first = boards.GmWConditionsList[0].get();
  GameManager* firstGm = boards.GmList[0]->getComponent<GameManager>();
  GameManager* secondGm = boards.GmList[1]->getComponent<GameManager>();
  first->startRoutine(first->gameOver(false, 0));
  run.h().advance(0.1);
  EXPECT_EQ(MultiGameManager::ActiveBoard, 1);
  EXPECT_EQ(firstGm->gameState, GameState::GameFinalizing);
  EXPECT_FALSE(first->isGameOver) << "the level goes on";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
  run.h().advance(4);
  EXPECT_TRUE(boards.GmList[1]->activeSelf());
  EXPECT_FALSE(boards.GmList[0]->activeSelf());
  EXPECT_EQ(BrixUtils::gm.get(), secondGm);
  EXPECT_TRUE(secondGm->canMove);
  EXPECT_EQ(boards.activeConditions(), boards.GmWConditionsList[1].get());
}

TEST(GoalFlights, ACollectedPanelFliesAsTheNextCopyOfTheRingAndIsParkedOnLanding) {
  kit::Level lv;
  lv.panels = "4 0 0 / 0 0 0 / 0 0 0";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  WinningConditions* wc = WinningConditions::obj.get();
  Board& cell = run.cell(0, 2);
  ASSERT_TRUE(cell.panel);
  if (!cell.panel->frontPanel) cell.panel->frontPanel = GameObject::create("front");
  auto* front = cell.panel->frontPanel->getComponent<engine::SpriteRenderer>();
  if (!front) front = cell.panel->frontPanel->addComponent<engine::SpriteRenderer>();
  front->sprite = "rock_front";
  gm._DummyCount = 19;  // the ring wraps to its first copy
  const engine::Vector3 icon{6, 9, 0};
  gm.startRoutine(wc->collectPanel(cell.panel.get(), icon, {1, 1, 1}, nullptr));
  EXPECT_EQ(gm._DummyCount, 0);
  GameObject* dummy = gm._dummypieces[0].get();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->name, "panels");
  EXPECT_EQ(dummy->getComponent<engine::SpriteRenderer>()->sprite, front->sprite);
  EXPECT_EQ(dummy->transform()->localScale(), (engine::Vector3{2.4f, 2.4f, 2.4f}));
  run.h().advance(3);
  EXPECT_EQ(dummy->transform()->localPosition().y, -1000) << "the board parks what landed";
}

}  // namespace
