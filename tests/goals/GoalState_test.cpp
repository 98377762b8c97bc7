// The goal checker's win test and spawn chances, the score bar's stars and the board's HUD texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BoardTestKit.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/GameProgressBar.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

// A goal checker on an object of its own, with no board played. Tests change wc's flags and the
// shared level record, then ask wc for its verdict. As a member, h exists before SetUp creates the
// first object and is still there during TearDown.
struct GoalState : ::testing::Test {
  harness::Harness h{11};
  WinningConditions* wc = nullptr;

  void SetUp() override {
    reset();
    wc = GameObject::create("goals")->addComponent<WinningConditions>();
  }
  void TearDown() override { reset(); }
  // These statics outlive a test, so they are cleared before it and after it. The rescue flag is
  // not part of LevelVO and needs its own line.
  static void reset() {
    WinningConditions::resetStatics();
    MultiGameManager::resetStatics();
    GameManager::resetStatics();
    TeskLevelParserXML::currentLevelVo() = LevelVO{};
    TeskLevelParserXML::isanimalRescueGame = false;
  }
  // Raises the seven goal flags and leaves out bmovesdone and btimedone, which are limits. With a
  // fresh level record the checker then reports a win, so a test can take back one goal at a time.
  void allGoalsMet() {
    wc->bscoredone = wc->bshadeddone = wc->btypesdone = wc->btreasuresdone = true;
    wc->mergegamedone = wc->CharGamedone = wc->boostertypesdone = true;
  }
};

TEST_F(GoalState, EveryGoalOfTheBoardInPlayMustBeMetAndTheLimitsPlayNoPart) {
  struct Case {
    const char* name;
    std::function<void(WinningConditions&, LevelVO&)> change;
    bool finished;
  };
  // Count lists are indexed by board number: after a reset the checker reads entry 1. So {0, 1}
  // blocks the win and {0, 0, 3} does not, its 3 belonging to board 2. The colour blocker row
  // holds a list per board, with its one blocker in the sixth place, where a check of only the
  // first colours would pass over it.
  const Case cases[] = {
      {"all met", [](WinningConditions&, LevelVO&) {}, true},
      {"out of moves and time", [](WinningConditions& w, LevelVO&) { w.bmovesdone = w.btimedone = true; }, true},
      {"score", [](WinningConditions& w, LevelVO&) { w.bscoredone = false; }, false},
      {"shaded", [](WinningConditions& w, LevelVO&) { w.bshadeddone = false; }, false},
      {"colours", [](WinningConditions& w, LevelVO&) { w.btypesdone = false; }, false},
      {"treasures", [](WinningConditions& w, LevelVO&) { w.btreasuresdone = false; }, false},
      {"merges", [](WinningConditions& w, LevelVO&) { w.mergegamedone = false; }, false},
      {"characters", [](WinningConditions& w, LevelVO&) { w.CharGamedone = false; }, false},
      {"specials", [](WinningConditions& w, LevelVO&) { w.boostertypesdone = false; }, false},
      {"animal rescue", [](WinningConditions&, LevelVO&) { TeskLevelParserXML::isanimalRescueGame = true; }, false},
      {"rock on board 1", [](WinningConditions&, LevelVO& v) { v.rockCount = {0, 1}; }, false},
      {"lock on board 1", [](WinningConditions&, LevelVO& v) { v.lockCount = {0, 2}; }, false},
      {"frost on board 1", [](WinningConditions&, LevelVO& v) { v.FrozenCount = {0, 1}; }, false},
      {"chocolate on board 1", [](WinningConditions&, LevelVO& v) { v.ChocolateCount = {0, 1}; }, false},
      {"rock only on board 2", [](WinningConditions&, LevelVO& v) { v.rockCount = {0, 0, 3}; }, true},
      {"bears", [](WinningConditions&, LevelVO& v) { v.BearCount = 1; }, false},
      {"hidden candies", [](WinningConditions&, LevelVO& v) { v.HiddenCandiesCount = 1; }, false},
      {"colour blocker", [](WinningConditions&, LevelVO& v) { v.ColorBlockerCount = {{}, {0, 0, 0, 0, 0, 1}}; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share wc, so the level record, statics and goal flags are set afresh; otherwise a
    // goal one row took back would fail the rows after it.
    reset();
    allGoalsMet();
    c.change(*wc, TeskLevelParserXML::currentLevelVo());
    EXPECT_EQ(wc->isTargetFinished(), c.finished);
  }
}

TEST_F(GoalState, TheWinTestReadsTheCountsOfTheBoardInPlay) {
  allGoalsMet();
  TeskLevelParserXML::currentLevelVo().rockCount = {0, 0, 3};
  // ActiveBoard counts from zero, the lists from one: 1 selects entry 2, the 3 rocks.
  MultiGameManager::ActiveBoard = 1;
  EXPECT_FALSE(wc->isTargetFinished()) << "board 2 still has rocks";
}

struct ChanceCase {
  int percent;
  int minWins, maxWins;  // of 200 draws
};

TEST_F(GoalState, SpawnChancesAreDrawnFromThePercentAndZeroNeverSpawns) {
  // The bounds are exact at 100 percent and at zero or below. In between they are wide around the
  // mean: 50 percent of 200 draws averages 100, and 60 to 140 is accepted.
  const ChanceCase cases[] = {{0, 0, 0}, {-5, 0, 0}, {100, 200, 200}, {50, 60, 140}, {10, 5, 40}};
  wc->isTreasureGame = true;
  // Limits of 1000 cannot be reached in 200 draws, and column 2 is on the allowed list, so the
  // percentage alone decides.
  wc->numOfTreasures = 1000;
  wc->maxOnScreen = 1000;
  wc->CanSpawnTreasureColumns = {2};
  wc->isCharGame = true;
  wc->numOfChar = 1000;
  TeskLevelParserXML::currentLevelVo().MaxCharsOnBoard = 1000;
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.percent);
    wc->chanceToSpawn = c.percent;
    wc->chanceToSpawnClimbing = c.percent;
    int treasures = 0, climbers = 0;
    for (int i = 0; i < 200; ++i) {
      treasures += wc->canSpawnTreasure(2) ? 1 : 0;
      climbers += wc->canGenerateClimbing() ? 1 : 0;
    }
    EXPECT_GE(treasures, c.minWins);
    EXPECT_LE(treasures, c.maxWins);
    EXPECT_GE(climbers, c.minWins);
    EXPECT_LE(climbers, c.maxWins);
  }
}

// ---- score bar and stars ----

struct ScoreBar : GoalState {
  GameProgressBar* bar = nullptr;
  // The base SetUp comes first, as it clears the statics and makes wc. The effect template is
  // registered under the name given to StarEffect before a score can ask for a star. Slots at x 0,
  // 10 and 20 show at which one an effect was placed.
  void SetUp() override {
    GoalState::SetUp();
    h.engine().registerTemplate("star fx", [] { return GameObject::create("star fx"); });
    auto* holder = GameObject::create("bar");
    bar = holder->addComponent<GameProgressBar>();
    bar->ProgressBarImage = holder->addComponent<engine::Image>();
    bar->StarEffect = "star fx";
    for (size_t i = 0; i < 3; ++i) {
      bar->Stars[i] = GameObject::create("slot");
      bar->Stars[i]->transform()->setPosition({static_cast<float>(i) * 10, 0, 0});
    }
    bar->StarBG = GameObject::create("glow");
    bar->StarBG->setActive(false);
    h.frames(1);
  }
};

TEST_F(ScoreBar, EachStarLightsOnceAtItsShareOfTheStarScore) {
  // Fill is the score over the star score of 1000, held at 1, so 5000 looks like 1000. The pairs
  // 280/290 and 600/620 lie on either side of the first two thresholds.
  struct Step {
    float score;
    int stars;
    float fill;
  } steps[] = {{280, 0, 0.28f}, {290, 1, 0.29f}, {600, 1, 0.6f}, {620, 2, 0.62f}, {1000, 3, 1}, {5000, 3, 1}};
  // Keeps the effect seen when a star first lights; later steps must return the same pointer, so a
  // star built twice fails here.
  std::array<GameObject*, 3> made{};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.score);
    bar->scoreRaised(s.score, 1000);
    EXPECT_EQ(bar->StarCount, s.stars);
    EXPECT_NEAR(bar->ProgressBarImage->fillAmount, s.fill, 1e-4);
    for (int i = 0; i < 3; ++i) {
      GameObject* fx = bar->starEffects[static_cast<size_t>(i)].get();
      if (i < s.stars && !made[static_cast<size_t>(i)]) made[static_cast<size_t>(i)] = fx;
      EXPECT_EQ(fx, i < s.stars ? made[static_cast<size_t>(i)] : nullptr) << "star " << i << " made once";
    }
  }
  EXPECT_EQ(made[2]->transform()->position().x, 20) << "at its slot";
}

TEST_F(ScoreBar, ALevelWithoutAStarScoreShowsAnEmptyBarAndNoStar) {
  EXPECT_EQ(GameProgressBar::fillFor(500, 0), 0);
  EXPECT_EQ(GameProgressBar::fillFor(0, 0), 0);
  bar->scoreRaised(500, 0);
  EXPECT_EQ(bar->StarCount, 0);
  EXPECT_EQ(bar->ProgressBarImage->fillAmount, 0);
  // A true flag means the star is still to be won; the ScoreRaise test sees the three false after
  // lighting.
  EXPECT_TRUE(GameManager::starOne && GameManager::starTwo && GameManager::starThree);
}

TEST_F(ScoreBar, TheGlowStandsAtTheNewestStarForASecondWhileItSpins) {
  bar->Speed = 3;
  bar->scoreRaised(700, 1000);  // two stars in one raise
  EXPECT_EQ(bar->StarCount, 2);
  EXPECT_TRUE(bar->StarBG->activeSelf());
  EXPECT_EQ(bar->StarBG->transform()->localPosition(), bar->starEffects[1]->transform()->localPosition());
  h.frames(2);
  EXPECT_NE(bar->StarBG->transform()->localEulerAngles().z, 0);
  // Two frames and this 1.1 s together pass the glow's one second, after which it must be hidden
  // and the spin flag dropped.
  h.advance(1.1);
  EXPECT_FALSE(bar->StarBG->activeSelf());
  EXPECT_FALSE(bar->starRotateOn);
}

// ---- HUD texts ----

TEST_F(GoalState, TheTextLoopShowsScoreMovesMadeAndTheTargetOrHidesItsPanel) {
  GameObject* board = wc->gameObject();
  auto* texts = board->addComponent<VisualManager>();
  texts->scoreTxtObject = GameObject::create("s")->addComponent<engine::TextMesh>();
  texts->movesTxtObject = GameObject::create("m")->addComponent<engine::TextMesh>();
  texts->ScoreText = GameObject::create("S")->addComponent<engine::Text>();
  texts->TargetBoard = GameObject::create("target panel");
  // The numbers differ so that a swapped source shows: one text takes scoreToShow, the other
  // score. Moves left would read 13, from 20 allowed less 7 made.
  GameManager::score = 1230;
  GameManager::scoreToShow = 1200;
  GameManager::moves = 7;
  WinningConditions::allowedMoves = 20;
  texts->startGUIUpdate();
  h.frames(1);
  EXPECT_EQ(texts->scoreTxtObject->text, "1200");
  EXPECT_EQ(texts->movesTxtObject->text, "7") << "moves made, not left";
  EXPECT_EQ(texts->ScoreText->text, "1230");
  EXPECT_FALSE(texts->TargetBoard->activeSelf()) << "no target text: the panel hides";
  // The loop hid the panel while there was no target text, so it is shown again by hand.
  // startGUIUpdate is not called again: the running loop must pick up the new text and moves.
  texts->TargetBoard->setActive(true);
  texts->TargetTxtObject = GameObject::create("t")->addComponent<engine::TextMesh>();
  wc->scoreToReach = 3000;
  GameManager::moves = 8;
  h.advance(0.25);
  EXPECT_EQ(texts->TargetTxtObject->text, "3000");
  EXPECT_TRUE(texts->TargetBoard->activeSelf());
  EXPECT_EQ(texts->movesTxtObject->text, "8") << "refreshed by the loop";
}

}  // namespace

// The board's score raise past every threshold at once lights the three stars in order, all in that raise.
TEST(ScoreRaise, OneRaisePastEveryThresholdLightsTheThreeStarsTogether) {
  kit::Level lv;
  lv.attrs = {{"preMatch", "0"}};
  kit::BoardRun run(lv);
  WinningConditions::obj->ShowUIElements();  // the score panel comes in with play
  run.h().frames(1);
  GameProgressBar* bar = GameProgressBar::Instance();
  ASSERT_NE(bar, nullptr) << "the scene has its score bar";
  const int starScore = TeskLevelParserXML::currentLevelVo().starsScoreNumber;
  ASSERT_GT(starScore, 0);
  ASSERT_EQ(bar->StarCount, 0);
  // The added 1 makes up for the integer division: a star score of 1005 gives 100 + 1 = 101, worth
  // 1010, where 100 would stop at 1000, short of the full score.
  run.gm().increaseScore(starScore / 10 + 1, 0, 0);  // ten points a point
  EXPECT_EQ(bar->StarCount, 3);
  EXPECT_FALSE(GameManager::starOne || GameManager::starTwo || GameManager::starThree);
  EXPECT_FLOAT_EQ(bar->ProgressBarImage->fillAmount, 1);
  for (size_t i = 0; i < 3; ++i) {
    GameObject* effect = bar->starEffects[i].get();
    ASSERT_NE(effect, nullptr) << "star " << i;
    EXPECT_NEAR(effect->transform()->position().x, bar->Stars[i]->transform()->position().x, 1e-3) << i;
  }
  EXPECT_TRUE(bar->StarBG->activeSelf());
  EXPECT_EQ(bar->StarBG->transform()->localPosition(), bar->starEffects[2]->transform()->localPosition())
      << "the glow stands at the last star";
  run.h().advance(0.25);
  const float grown = bar->starEffects[0]->transform()->localScale().x;
  EXPECT_GT(grown, 0.5f);
  for (size_t i = 1; i < 3; ++i)
    EXPECT_FLOAT_EQ(bar->starEffects[i]->transform()->localScale().x, grown) << "the three grow together";
  GameObject* third = bar->starEffects[2].get();
  run.gm().increaseScore(starScore, 0, 0);
  EXPECT_EQ(bar->StarCount, 3);
  EXPECT_EQ(bar->starEffects[2].get(), third) << "each star once";
}

// The goal checker reads the per-board entries of the board it is given, and the level-wide limits.
TEST_F(GoalState, TheGoalSettingsAreReadForTheBoardAsked) {
  // Here the board number is the list index itself: board 1 finds a count of 0, board 2 a count of
  // 4 with 3 on stage, and board 3 lies past the end of the three entries.
  LevelVO vo;
  vo.moves = 27;
  vo.activeCandyNums = 5;
  vo.treasuresCount = {0, 0, 4};
  vo.treasuresonStage = {0, 1, 3};
  vo.CharCount = 0;
  wc->readGoalSettings(vo, 1);
  EXPECT_FALSE(wc->isTreasureGame) << "board 1 has no treasure";
  EXPECT_EQ(WinningConditions::allowedMoves, 27);
  EXPECT_EQ(wc->activeColours, 5);
  wc->readGoalSettings(vo, 2);
  EXPECT_TRUE(wc->isTreasureGame);
  EXPECT_EQ(wc->numOfTreasures, 4);
  EXPECT_EQ(wc->maxOnScreen, 3);
  // wc still holds board 2's settings, so the call must turn isTreasureGame off again and not just
  // skip the absent entry.
  wc->readGoalSettings(vo, 3);
  EXPECT_FALSE(wc->isTreasureGame) << "a board the record does not list has no treasure";
}
