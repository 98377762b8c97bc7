// The single goal checks on a real board: colour slots counting down on the HUD, a met goal's icon leaving
// once, and the score pop-ups of the cells.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/HUDPopUp.h"
#include "goals/targetAnim.h"

using engine::GameObject;

namespace {

// A HUD counter inside its goal icon, as the goal display builds them.
engine::TextMesh* counterInIcon(const std::string& name, targetAnim** icon = nullptr) {
  GameObject* g = GameObject::create(name + " icon");
  g->transform()->setLocalPosition({0, 5, 0});
  auto* anim = g->addComponent<targetAnim>();
  if (icon) *icon = anim;
  GameObject* t = GameObject::create(name);
  t->transform()->setParent(g->transform(), false);
  return t->addComponent<engine::TextMesh>();
}

kit::Level plainLevel() {
  kit::Level lv;
  lv.attrs = {{"preMatch", "0"}, {"score", "0"}, {"moves", "30"}};
  return lv;
}

TEST(GoalChecks, AReachedColourShowsZeroWhileTheOthersCountAndTheLevelWaitsForAll) {
  kit::BoardRun run(plainLevel());
  WinningConditions* wc = WinningConditions::obj.get();
  GameManager& gm = run.gm();
  targetAnim* reachedIcon = nullptr;
  wc->desc[1] = counterInIcon("slot 1", &reachedIcon);
  wc->desc[2] = counterInIcon("slot 2");
  run.h().frames(1);
  // The checks are called by hand here; the loop counted the absent goal as met already.
  wc->StopRoutineCheck();
  wc->btypesdone = false;
  wc->isGetTypesGame = true;
  wc->numToGet = {0, 5, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  gm.NumOfActiveType = 4;
  const struct {
    int got1, got2;
    const char* text1;
    const char* text2;
    bool done;
  } steps[] = {{2, 3, "3 ", "5 ", false}, {5, 3, "0", "5 ", false}, {9, 7, "0", "1 ", false}, {9, 8, "0", "0", true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.text2);
    gm.matchCount[1] = s.got1;
    gm.matchCount[2] = s.got2;
    wc->checkNumsOfType();
    EXPECT_EQ(wc->desc[1]->text, s.text1);
    EXPECT_EQ(wc->desc[2]->text, s.text2);
    EXPECT_EQ(wc->btypesdone, s.done);
  }
  EXPECT_TRUE(reachedIcon->movedUP);
  EXPECT_FALSE(reachedIcon->canAnim);
  EXPECT_EQ(reachedIcon->targetPosY, 5) << "its resting height is kept for a later board";
}

TEST(GoalChecks, TheScoreIconLeavesOnceWhenTheScoreIsReachedAndAStoppedSlideStaysWhereItIs) {
  kit::BoardRun run(plainLevel());
  WinningConditions* wc = WinningConditions::obj.get();
  targetAnim* icon = nullptr;
  wc->targetTxt = counterInIcon("score target", &icon);
  run.h().frames(1);
  wc->StopRoutineCheck();
  wc->bscoredone = false;
  wc->scoreToReach = 500;
  GameManager::score = 400;
  wc->checkScore();
  EXPECT_FALSE(wc->bscoredone);
  EXPECT_TRUE(icon->canAnim);
  GameManager::score = 500;
  wc->checkScore();
  EXPECT_TRUE(wc->bscoredone);
  EXPECT_FALSE(icon->canAnim);
  run.h().advance(2);  // 1 s delay, then 2 s up to height 30
  const float midway = icon->transform()->position().y;
  EXPECT_GT(midway, 5);
  EXPECT_LT(midway, 30);
  icon->stopAnimation();
  run.h().advance(2);
  EXPECT_EQ(icon->transform()->position().y, midway);
  wc->checkScore();
  EXPECT_FALSE(engine::TweenEngine::isTweening(icon->gameObject())) << "no second slide";
}

// Play never shows a score label, so the board is built without them: a cell's is made when first asked for,
// once, on its board at the cell, sized for that board.
TEST(GoalChecks, ACellsScoreLabelIsMadeOnceWhenFirstAskedFor) {
  kit::BoardRun run(plainLevel());
  EXPECT_EQ(engine::GameObject::find("ScoreHUD"), nullptr) << "none made with the board";
  Board& cell = run.cell(1, 1);
  HUDPopUp* popUp = cell.scoreHUD();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(cell.scoreHUD(), popUp) << "made once";
  EXPECT_EQ(engine::GameObject::find("ScoreHUD"), popUp->gameObject());
  EXPECT_EQ(popUp->transform()->parent(), run.gm().transform());
  EXPECT_EQ(popUp->transform()->position(), cell.position);
  EXPECT_EQ(popUp->transform()->localScale(), popUp->hideSize);
  EXPECT_EQ(popUp->showSize.y, run.gm().size / 1e-7f) << "a text label has no sprite bounds";
  engine::destroy(popUp->gameObject());
  run.h().frames(1);
  EXPECT_EQ(cell.scoreHUD(), nullptr) << "a destroyed label is not made again";
}

TEST(GoalChecks, EveryCellHasAHiddenScorePopUpThatShowsForAMomentWhenAsked) {
  kit::BoardRun run(plainLevel());
  HUDPopUp* popUp = run.cell(1, 1).scoreHUD();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->transform()->localScale(), popUp->hideSize);
  EXPECT_EQ(popUp->myLabel->text, "123456") << "sized with six digits";
  run.h().advance(2);
  EXPECT_EQ(popUp->transform()->localScale(), popUp->hideSize) << "nothing shows them during play";
  popUp->display(30);
  EXPECT_EQ(popUp->myLabel->text, "+30");
  EXPECT_EQ(popUp->transform()->localScale(), popUp->showSize);
  run.h().advance(0.3);
  popUp->display(50);  // a new score restarts the 0.4 s
  run.h().advance(0.3);
  EXPECT_EQ(popUp->transform()->localScale(), popUp->showSize);
  run.h().advance(0.15);
  EXPECT_EQ(popUp->transform()->localScale(), popUp->hideSize);
}

}  // namespace
