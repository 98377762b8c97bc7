// A level of two boards (built-in level 12) and the flights of collected panels, on real boards.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "shell/BGSoundManager.h"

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

TEST(MultiBoard, TheCopyKeepsTheScenesEndOfLevelSettings) {
  kit::BoardRun run(kTwoBoardLevel);
  WinningConditions& scene = *MultiGameManager::mee->GmWConditionsList[0];
  scene.specialTheLeftovers = false;
  scene.secondsPerSpecial = 3;
  scene.movesPerSpecial = 2;
  scene.popSpecialsBeforeEnd = false;
  scene.splPieceConvertObj = "another effect";
  run.h().advance(0.15);
  ASSERT_EQ(MultiGameManager::mee->GmWConditionsList.size(), 2u);
  const WinningConditions& copy = *MultiGameManager::mee->GmWConditionsList[1];
  EXPECT_FALSE(copy.specialTheLeftovers);
  EXPECT_EQ(copy.secondsPerSpecial, 3);
  EXPECT_EQ(copy.movesPerSpecial, 2);
  EXPECT_FALSE(copy.popSpecialsBeforeEnd);
  EXPECT_EQ(copy.splPieceConvertObj, "another effect");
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

// Level 12 after its copy is made and board 0 is in play (the goal hint closed).
void startTwoBoards(kit::BoardRun& run) {
  run.h().advance(0.6);
  ASSERT_EQ(MultiGameManager::mee->GmList.size(), 2u);
  WinningConditions::obj->ShowUIElements();
  run.h().advance(0.6);
}

TEST(MultiBoard, OnlyTheFirstBoardChecksItsGoalsAtLevelStartWhileTheLastBuiltTheHud) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  EXPECT_EQ(WinningConditions::obj.get(), second) << "the HUD owner";
  EXPECT_TRUE(first->checking());
  EXPECT_FALSE(second->checking());
  EXPECT_EQ(WinningConditions::inPlay(), first);
  EXPECT_FALSE(boards.GmList[1]->activeSelf());
  EXPECT_EQ(second->MovesText.get(), first->MovesText.get()) << "the copy took the scene's counter";
}

TEST(MultiBoard, AHandOverCarriesScoreAndMovesAndMovesTheGoalCheckToTheNewBoard) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  second->scoreToReach = 100000;  // board 1 keeps the level open
  const float goal = static_cast<float>(first->scoreToReach);
  GameManager::score = goal;  // board 0's score goal is met
  GameManager::moves = 6;
  BrixRelay::isStabled = true;
  run.h().advance(0.3);
  ASSERT_EQ(MultiGameManager::ActiveBoard, 1) << "the loop won board 0 and handed over";
  EXPECT_TRUE(MultiGameManager::BoardOver) << "the slide runs";
  EXPECT_FALSE(first->checking());
  run.h().advance(4.5);
  EXPECT_FALSE(MultiGameManager::BoardOver);
  EXPECT_EQ(boards.bgMoveCount, 1);
  EXPECT_TRUE(boards.GmList[1]->activeSelf());
  EXPECT_FALSE(boards.GmList[0]->activeSelf());
  EXPECT_TRUE(second->checking());
  EXPECT_EQ(WinningConditions::inPlay(), second);
  EXPECT_EQ(GameManager::moves, 6);
  EXPECT_GE(GameManager::score, goal) << "the score runs on";
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::None);
  EXPECT_EQ(second->MovesText->text, std::to_string(WinningConditions::allowedMoves - 6));
}

float alphaOf(const engine::Ref<GameObject>& g) { return g->getComponent<engine::SpriteRenderer>()->color.a; }

TEST(MultiBoard, AHandOverDipsTheMusicAndTurnsTheNextBoardsBackgroundUp) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_TRUE(boards.bg1 && boards.bg2 && boards.bg3 && boards.blurBG1 && boards.blurBG2 && boards.blurBG3 &&
              boards.backBlackpatch)
      << "the scene gives the boards their backgrounds";
  EXPECT_NEAR(alphaOf(boards.blurBG1), 1, 1e-3) << "the first board's cover is up";
  EXPECT_NEAR(alphaOf(boards.blurBG2), 0, 1e-3);
  EXPECT_NEAR(alphaOf(boards.backBlackpatch), 0.7f, 1e-3);
  EXPECT_NEAR(boards.bg2->transform()->eulerAngles().x, 90, 1e-3) << "the next layer waits edge-on";
  run.h().advance(2);  // the level's music has started and faded in
  const engine::Vector3 firstScale = boards.bg1->transform()->localScale();
  engine::AudioSource* music = BGSoundManager::Instance()->source();
  ASSERT_FLOAT_EQ(music->volume, 1);
  WinningConditions* first = boards.GmWConditionsList[0].get();
  first->startRoutine(first->gameOver(false, 0));
  run.h().advance(0.1);
  ASSERT_EQ(MultiGameManager::ActiveBoard, 1);
  EXPECT_LT(music->volume, 0.4f) << "a quarter of the way in, an out-expo fade is most of the way down";
  EXPECT_GT(music->volume, 0);
  run.h().advance(0.4);
  EXPECT_FLOAT_EQ(music->volume, 0) << "the music player itself went quiet";
  EXPECT_NEAR(alphaOf(boards.backBlackpatch), 0, 1e-3) << "the backdrop goes with the old board";
  run.h().advance(3.1);  // 3.6 s: the backgrounds have moved, the music is on its way back
  EXPECT_GT(music->volume, 0.5f) << "fast at first on the way back too";
  EXPECT_LT(music->volume, 1);
  engine::Transform* next = boards.bg2->transform();
  EXPECT_NEAR(next->localScale().x, 3, 1e-3);
  EXPECT_NEAR(next->localScale().y, 3, 1e-3);
  EXPECT_NEAR(next->position().y, -9.1f, 1e-3);
  EXPECT_NEAR(next->eulerAngles().x, 0, 1e-3) << "turned up to face the camera";
  EXPECT_NEAR(boards.bg1->transform()->localScale().x, firstScale.x + 3, 1e-3) << "the old layer grew away";
  EXPECT_NEAR(alphaOf(boards.blurBG1), 0, 1e-3);
  EXPECT_NEAR(alphaOf(boards.blurBG2), 1, 1e-3) << "the next board's cover is up";
  EXPECT_NEAR(boards.bg3->transform()->eulerAngles().x, 90, 1e-3) << "the third layer waits for a third board";
  run.h().advance(0.5);
  EXPECT_FLOAT_EQ(music->volume, 1);
  EXPECT_NEAR(alphaOf(boards.backBlackpatch), 0.7f, 1e-3) << "the backdrop is back behind the next board";
  EXPECT_EQ(boards.bgMoveCount, 1);
}

TEST(MultiBoard, TheLevelClockOfATimedLevelKeepsRunningOnBoardTwo) {
  kit::BoardRun run(kTwoBoardLevel);
  run.h().advance(0.6);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  WinningConditions* second = boards.GmWConditionsList[1].get();
  for (WinningConditions* wc : {first, second}) {
    wc->isTimerGame = true;
    wc->TimeGiven = 100;
  }
  WinningConditions::obj->ShowUIElements();
  run.h().advance(5);
  const float before = first->timeKeeper;
  ASSERT_GE(before, 4);
  first->startRoutine(first->gameOver(false, 0));
  run.h().advance(4.2);
  ASSERT_EQ(WinningConditions::inPlay(), second);
  EXPECT_TRUE(second->timerRunning());
  const float handedOver = second->timeKeeper;
  EXPECT_GE(handedOver, before) << "the time used goes on from board 0";
  run.h().advance(5);
  EXPECT_GE(second->timeKeeper, handedOver + 4) << "the clock runs on board two";
  EXPECT_LE(second->timeKeeper, handedOver + 6);
}

TEST(MultiBoard, CharacterCountsOfTheBoardInPlayShowOnTheHudOwnersCounter) {
  kit::BoardRun run(kTwoBoardLevel);
  startTwoBoards(run);
  MultiGameManager& boards = *MultiGameManager::mee;
  WinningConditions* first = boards.GmWConditionsList[0].get();
  auto* counter = GameObject::create("char count")->addComponent<engine::TextMesh>();
  WinningConditions::obj->CharText = counter;
  first->isCharGame = true;
  first->numOfChar = 3;
  first->CharGamedone = false;
  first->charsCollected = 1;
  first->collectChar();
  EXPECT_FALSE(first->CharGamedone) << "two characters still to come on the board in play";
  EXPECT_EQ(counter->text, "2");
  first->charsCollected = 3;
  first->collectChar();
  EXPECT_TRUE(first->CharGamedone);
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
