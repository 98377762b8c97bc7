/*
 * Exercises the goal checker on a bare object with no board behind it: the gates for falling
 * powers, treasures and climbing characters, the move and time limits, the goal counters, the
 * overlay fades and the copying of the component. The tests write its fields and statics directly,
 * call one method and read back the answer, the counter text or the stored preferences. Moves,
 * allowances, power tables and latches are static and the level record is global, so the fixture
 * resets them before creating the checker and again afterwards. Only the fades, the start and the
 * loading cover need the harness to advance time.
 */
#include "goals/WinningConditions.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "shell/services/FadeImage.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

struct GoalsTest : ::testing::Test {
  harness::Harness h{7};
  WinningConditions* wc = nullptr;

  void SetUp() override {
    // Comes before the component is created, so that the checker wakes up to fresh statics and an
    // empty level record and not to what an earlier test left.
    WinningConditions::resetStatics();
    GameManager::moves = 0;
    TeskLevelParserXML::currentLevelVo() = LevelVO{};
    wc = GameObject::create("goals")->addComponent<WinningConditions>();
  }
  void TearDown() override {
    WinningConditions::resetStatics();
    GameManager::moves = 0;
    TeskLevelParserXML::currentLevelVo() = LevelVO{};
  }
  // Kind 3's fall-in budget and move step.
  void kind3(int budget, int step) {
    (*WinningConditions::PowerupSpawned)[3] = budget;
    (*WinningConditions::PowerupSpawnedPercentage)[3] = step;
  }
};

TEST_F(GoalsTest, ItIsTheGoalCheckerOfTheBoardInPlayOnceCreated) { EXPECT_EQ(WinningConditions::obj.get(), wc); }

// One row of the gate's table: the fall-in budget, the move step and the moves made so far, with
// the answer expected.
struct PowerCase {
  int budget, step, moves;
  bool allowed;
};

// The gate needs a budget above 0 and a move count that fits the step. With step 5, moves 0, 5 and
// 10 pass while 3 and 11 do not; with step 3, move 9 passes because 9 is a multiple of 3.
TEST_F(GoalsTest, CanSpawnPowerFollowsBudgetAndMoveStep) {
  const PowerCase cases[] = {
      {0, -1, 0, false}, {-2, -1, 4, false},                      // no budget left
      {1, 0, 0, true},   {1, 0, 1, false},   {1, 0, 7, false},    // step 0: before the first move only
      {1, -1, 0, true},  {1, -1, 3, true},   {1, -1, 11, true},   // step -1: on every move
      {1, 5, 0, true},   {1, 5, 5, true},    {1, 5, 10, true},    // step 5: multiples of 5
      {1, 5, 3, false},  {1, 5, 11, false},  {2, 3, 9, true},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "budget " << c.budget << " step " << c.step << " moves " << c.moves);
    // A granted row leaves the latch of kind 3 set, which would refuse the next row whatever its
    // numbers say.
    WinningConditions::PowerupSpawnedAlready.assign(15, false);
    kind3(c.budget, c.step);
    GameManager::moves = c.moves;
    EXPECT_EQ(wc->canSpawnPower(3), c.allowed);
    EXPECT_EQ(WinningConditions::PowerupSpawnedAlready[3], c.allowed) << "only a granted fall sets the latch";
    EXPECT_EQ((*WinningConditions::PowerupSpawned)[3], c.budget) << "the gate does not spend the budget";
  }
}

TEST_F(GoalsTest, CanSpawnPowerGrantsOneFallPerKindUntilTheLatchIsCleared) {
  // Step -1 lets every move through and the budget of 5 is never spent here, so a refusal can come
  // only from the latch.
  kind3(5, -1);
  (*WinningConditions::PowerupSpawned)[4] = 5;
  (*WinningConditions::PowerupSpawnedPercentage)[4] = -1;
  EXPECT_TRUE(wc->canSpawnPower(3));
  EXPECT_FALSE(wc->canSpawnPower(3)) << "a second fall before the board settles";
  EXPECT_TRUE(wc->canSpawnPower(4)) << "each kind has its own latch";
  WinningConditions::PowerupSpawnedAlready.assign(15, false);  // the board settled
  EXPECT_TRUE(wc->canSpawnPower(3));
}

TEST_F(GoalsTest, CanSpawnPowerReadsTheLevelRecordsSharedTables) {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  // The statics take the level's own tables and not copies of them: the entries written to the
  // record further down must show through without a second assignment.
  WinningConditions::PowerupSpawned = vo.PowerupFallTarget;
  WinningConditions::PowerupSpawnedPercentage = vo.PowerupFallPercentage;
  // Refused while the level grants kind 8 nothing. This refusal must leave the latch clear, or the
  // call after the table is filled would fail too.
  EXPECT_FALSE(wc->canSpawnPower(8));
  (*vo.PowerupFallTarget)[8] = 1;
  (*vo.PowerupFallPercentage)[8] = -1;
  EXPECT_TRUE(wc->canSpawnPower(8));
  // An index just below or just past the 15 entries is answered with a refusal and must not read
  // outside the table.
  EXPECT_FALSE(wc->canSpawnPower(-1));
  EXPECT_FALSE(wc->canSpawnPower(15)) << "outside the table";
}

// One refused situation: whether the level has a treasure goal, how many treasures are collected
// and on the board, and the column asked for.
struct TreasureSetup {
  const char* what;
  bool game;
  int collected, onBoard, column;
};

// Each refused row breaks one condition. In the second, 2 collected + 1 on the board = 3 meets the
// goal although the board has room; in the third, 0 + 2 is below 3 but fills the 2 places on
// screen; in the fourth, column 1 is not in the list.
TEST_F(GoalsTest, CanSpawnTreasureNeedsRoomAColumnAndTheLevelsGoal) {
  const TreasureSetup refused[] = {
      {"not a treasure level", false, 0, 0, 2},
      {"collected and on board reach the goal", true, 2, 1, 2},
      {"as many on the board as may be", true, 0, 2, 2},
      {"a column without treasure entry", true, 0, 0, 1},
  };
  wc->chanceToSpawn = 100;  // the draw always passes
  wc->numOfTreasures = 3;
  wc->maxOnScreen = 2;
  wc->CanSpawnTreasureColumns = {0, 2, 5};
  for (const TreasureSetup& c : refused) {
    SCOPED_TRACE(c.what);
    wc->isTreasureGame = c.game;
    wc->treasuresCollected = c.collected;
    // Only the length of the list matters to this gate, so null entries can stand for treasures on
    // the board.
    wc->treasureList.assign(static_cast<size_t>(c.onBoard), nullptr);
    EXPECT_FALSE(wc->canSpawnTreasure(c.column));
  }
  // The accepted case: 1 + 1 = 2 is below the goal of 3, 1 on the board is below the cap of 2, and
  // column 5 is listed.
  wc->isTreasureGame = true;
  wc->treasuresCollected = 1;
  wc->treasureList.assign(1, nullptr);
  EXPECT_TRUE(wc->canSpawnTreasure(5));
}

TEST_F(GoalsTest, CanSpawnTreasureDrawsOneChanceInHundredOverTheChance) {
  // Goal and cap are far out of reach and column 4 is listed, so the draw alone decides the
  // answer.
  wc->isTreasureGame = true;
  wc->numOfTreasures = 100;
  wc->maxOnScreen = 100;
  wc->CanSpawnTreasureColumns = {4};
  // chance -> odds: 1 in (100 / chance), cut to a whole number.
  const std::pair<int, int> cases[] = {{10, 10}, {30, 3}, {7, 14}, {100, 1}};
  for (auto [chance, odds] : cases) {
    SCOPED_TRACE(chance);
    wc->chanceToSpawn = chance;
    // The expected answers are drawn first and the generator is then seeded alike, so the method
    // must make exactly one draw of the same range per call. One draw more or less would shift
    // every later answer.
    engine::Random::setSeed(99);
    std::vector<bool> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(engine::Random::range(0, odds) == 0);
    engine::Random::setSeed(99);
    int granted = 0;
    for (int i = 0; i < 200; ++i) {
      const bool got = wc->canSpawnTreasure(4);
      ASSERT_EQ(got, expected[static_cast<size_t>(i)]) << "draw " << i;
      granted += got;
    }
    // With a chance of 100 the range holds only 0, so every draw passes; at the other odds at
    // least one of the 200 must fail.
    if (odds == 1) EXPECT_EQ(granted, 200);
    else EXPECT_LT(granted, 200);
  }
}

// Characters are made by canGenerateClimbing, which needs fewer than 2 on the board and fewer than
// 3 counted together with those collected. One on the board and two collected make 3 and are
// refused; none on the board and two collected leave room for one more.
TEST_F(GoalsTest, ClimbingCharactersNeverFallInAndAreMadeWhileTheGoalHasRoom) {
  EXPECT_FALSE(wc->canSpawnClimbing());
  TeskLevelParserXML::currentLevelVo().MaxCharsOnBoard = 2;
  wc->numOfChar = 3;
  struct Case {
    bool game;
    int onBoard, collected;
    bool made;
  } cases[] = {
      {false, 0, 0, false}, {true, 0, 0, true},  {true, 1, 0, true},  {true, 2, 0, false},
      {true, 1, 1, true},   {true, 1, 2, false}, {true, 0, 3, false}, {true, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.game << " " << c.onBoard << " " << c.collected);
    wc->isCharGame = c.game;
    wc->charsOnBoard = c.onBoard;
    wc->charsCollected = c.collected;
    EXPECT_EQ(wc->canGenerateClimbing(), c.made);
  }
}

TEST_F(GoalsTest, CanMakeMoveCountsMovesOrTimeWithoutSideEffects) {
  WinningConditions::allowedMoves = 20;
  GameManager::moves = 19;
  EXPECT_TRUE(wc->CanMakeMove());
  GameManager::moves = 20;
  EXPECT_FALSE(wc->CanMakeMove()) << "the move that reaches the limit is the last";
  WinningConditions::allowedMoves = 25;  // a continue adds moves
  EXPECT_TRUE(wc->CanMakeMove());

  // From here the clock decides: 59.5 of 60 s still allows a move, exactly 60 does not, and the 99
  // moves made are far over the allowance of 25.
  wc->isTimerGame = true;
  wc->TimeGiven = 60;
  wc->timeKeeper = 59.5f;
  GameManager::moves = 99;
  EXPECT_TRUE(wc->CanMakeMove()) << "a timed level ignores the moves";
  wc->timeKeeper = 60;
  EXPECT_FALSE(wc->CanMakeMove());
  // Asked twice on purpose: the question must not move the clock or change its own answer.
  EXPECT_FALSE(wc->CanMakeMove());
  EXPECT_EQ(wc->timeKeeper, 60);
}

// The text shows the goal less those collected: 2 - 0, 2 - 1, 2 - 2. The caller raises
// charsCollected first, and collectChar then refreshes the text, the stored total and the done
// flag.
TEST_F(GoalsTest, CharacterCounterCountsDownAndMarksTheGoalDoneAtZero) {
  auto* text = GameObject::create("chars")->addComponent<engine::TextMesh>();
  wc->CharText = text;
  wc->isCharGame = true;
  wc->numOfChar = 2;
  wc->collectChar();
  EXPECT_EQ(text->text, "2");
  EXPECT_FALSE(wc->CharGamedone);
  EXPECT_FALSE(PlayerPrefs::hasKey(StoreManager::ClimbingUsed)) << "nothing collected yet";
  wc->charsCollected = 1;
  wc->collectChar();
  EXPECT_EQ(text->text, "1");
  wc->charsCollected = 2;
  wc->collectChar();
  EXPECT_EQ(text->text, "0");
  EXPECT_TRUE(wc->CharGamedone);
  // Three calls were made, but the one with nothing collected added nothing to the total.
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::ClimbingUsed), 2);
}

// Without a text to count down, a goal must not stay open, or the level could never be completed.
// The collected counts play no part here.
TEST_F(GoalsTest, MergeAndCharacterGoalsWithoutCounterAreDoneAtOnce) {
  wc->isCharGame = true;  // but no counter text
  wc->collectChar();
  wc->collectMerge();
  EXPECT_TRUE(wc->CharGamedone);
  EXPECT_TRUE(wc->mergegamedone);
}

TEST_F(GoalsTest, MergeCounterCountsEachMergeInTheStoredTotal) {
  auto* text = GameObject::create("merges")->addComponent<engine::TextMesh>();
  wc->MergeText = text;
  wc->ismergeGame = true;
  wc->numOfmerges = 3;
  std::vector<std::string> shown;
  // The pass with 0 merges shows the full goal and stores nothing; the passes with 1, 2 and 3
  // bring the stored total to 3, and only the last one finishes the goal.
  for (int made = 0; made <= 3; ++made) {
    wc->MergesCollected = made;
    wc->collectMerge();
    shown.push_back(text->text);
    EXPECT_EQ(wc->mergegamedone, made == 3);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::CherryUsed), 3);
}

TEST_F(GoalsTest, DarkeningOverlayFadesLinearlyAndStopsAnEarlierFade) {
  GameObject* overlay = GameObject::create("overlay");
  auto* sprite = overlay->addComponent<engine::SpriteRenderer>();
  sprite->sprite = "black";
  wc->pieceBackTransImg = overlay;
  // The first argument is the duration in seconds and the second the alpha to reach. Were this
  // fade left running, it would go on pulling the alpha towards 0 against the next one.
  wc->pieceBackTransImgAnim(10, 0);  // replaced before it gets far
  h.advance(0.1);
  wc->pieceBackTransImgAnim(1, 0.2f);
  // Read straight after the second call, since the new fade starts from wherever the first one had
  // got to. From 1, for instance, half of the second would give 1 + (0.2 - 1) × 0.5 = 0.6.
  const float from = sprite->color.a;
  h.advance(0.5);
  EXPECT_NEAR(sprite->color.a, from + (0.2f - from) * 0.5f, 0.03f);
  // 1.1 s in all, past the end of the one-second fade, so the alpha must be the target itself.
  h.advance(0.6);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);
}

TEST_F(GoalsTest, AtItsStartTheBoardsDimmingLayerIsOpaqueBlackAndClearsInATenthOfASecond) {
  GameObject* overlay = GameObject::create("overlay");
  auto* sprite = overlay->addComponent<engine::SpriteRenderer>();
  // Transparent white is the opposite of the expected start, so both the colour and the alpha must
  // be set by the checker.
  sprite->color = {1, 1, 1, 0};
  wc->pieceBackTransImg = overlay;
  h.frames(1);  // the goal checker starts
  EXPECT_EQ(sprite->color.r, 0);
  EXPECT_EQ(sprite->color.g, 0);
  EXPECT_EQ(sprite->color.b, 0);
  // The fade has already begun within this frame, hence a bound and not exactly 1.
  EXPECT_GT(sprite->color.a, 0.5f) << "from opaque";
  h.advance(0.12);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
}

TEST_F(GoalsTest, TheAppsFadeOverlayGoesAsTheBoardAppears) {
  FadeImage* fade = FadeImage::ensure();
  fade->SetFade(true);
  ASSERT_TRUE(fade->gameObject()->activeSelf());
  // No frame runs before the check: adding the component is enough to hide the overlay.
  GameObject::create("goals2")->addComponent<WinningConditions>();
  EXPECT_FALSE(fade->gameObject()->activeSelf());
  engine::destroy(fade->gameObject());
  h.frames(1);
}

// The allowance is static and other tests change it, so this also shows that the reset in the
// fixture brings back 40.
TEST_F(GoalsTest, TheMoveAllowanceIsFortyUntilALevelSetsIt) {
  EXPECT_EQ(WinningConditions::allowedMoves, 40);
  GameManager::moves = 39;
  EXPECT_TRUE(wc->CanMakeMove());
  GameManager::moves = 40;
  EXPECT_FALSE(wc->CanMakeMove());
}

}  // namespace

// A board copied with its object gets a goal checker whose collaborators are its own: the names on the copy
// reach the copy's cover and HUD, and its cover runs on the copy, not on the board it was copied from.
TEST_F(GoalsTest, ACopiedGoalCheckerReachesItsOwnCollaborators) {
  GameObject* bg = GameObject::create("bg");
  wc->BGPlayArea = bg;
  wc->slotCount = 3;
  wc->specialTheLeftovers = false;
  GameObject* copyObject = engine::instantiate(wc->gameObject());
  auto* copy = copyObject->getComponent<WinningConditions>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, wc);
  EXPECT_EQ(copy->BGPlayArea.get(), bg) << "the copy starts with the same scene objects";
  EXPECT_EQ(copy->slotCount, 3);
  EXPECT_FALSE(copy->specialTheLeftovers);
  // Writes three fields on the copy and reads them on the original. If the copy's names were still
  // bound to the original's collaborators, these writes would land there.
  copy->slotCount = 5;
  copy->BGPlayArea = nullptr;
  copy->specialTheLeftovers = true;
  EXPECT_EQ(wc->slotCount, 3) << "writing the copy's names leaves the original alone";
  EXPECT_EQ(wc->BGPlayArea.get(), bg);
  EXPECT_FALSE(wc->specialTheLeftovers);
  // With the original gone, the copy's cover still tweens and waits on the copy.
  engine::destroy(wc->gameObject());
  h.advance(0.1f);
  // The cover lasts 0.2 s and 0.5 s pass, so its tween and its wait both come to an end with the
  // original already destroyed.
  copy->ShowLoadingBG(0.2f, "NoSuchScene");
  h.advance(0.5f);
  EXPECT_TRUE(copyObject->activeSelf()) << "the copy stays on the level";
}
