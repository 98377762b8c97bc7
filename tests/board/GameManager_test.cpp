// The board manager's creation steps and its two loops.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/BoardLayout.h"
#include "board/PieceTracker.h"
#include "board/SpecialsKit.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "kinds/BoardPanel.h"

using engine::GameObject;

namespace {

// A board manager that has not woken: its steps run one by one.
struct Unwoken {
  GameObject* object;
  GameManager* gm;
  WinningConditions* goals;
  BoardLayout* layout;
  Unwoken() {
    object = GameObject::create("GameManagerPanel");
    // The object is made inactive before its components are added, so they do not wake on being
    // added and a test can set fields before calling a single step.
    object->setActive(false);
    gm = object->addComponent<GameManager>();
    goals = object->addComponent<WinningConditions>();
    layout = object->addComponent<BoardLayout>();
  }
};

// Board state lives in statics that outlast a test. Resetting them on both sides protects this
// test from earlier ones and later ones from this test.
struct GameManagerTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { kit::resetBoardStatics(); }
  void TearDown() override { kit::resetBoardStatics(); }
  // n cells of plain basic floor; `free` lists the cells a booster may take, every other one has a piece code.
  static SharedBoardCodes codes(int n, const std::vector<int>& free) {
    auto c = std::make_shared<BoardCodes>();
    for (auto& list : *c) list.assign(static_cast<size_t>(n), 0);
    (*c)[1].assign(static_cast<size_t>(n), 1);
    // In list 2 a zero marks a cell that a booster may take, and 7 stands for any occupied cell.
    // codes(30, {21}) therefore leaves index 21 as the only place to put a booster.
    for (int i = 0; i < n; ++i)
      if (std::find(free.begin(), free.end(), i) == free.end()) (*c)[2][static_cast<size_t>(i)] = 7;
    return c;
  }
  // The generator's state after `draws` threshold draws from `seed`.
  static uint64_t afterDraws(uint64_t seed, int draws, int cells) {
    // Replays the expected draws with the same bounds and returns the next raw value. If that
    // equals the value taken after the real call, both consumed the same number of draws. For 30
    // cells the bounds are 10 and 22.
    engine::Random::setSeed(seed);
    for (int i = 0; i < draws; ++i) engine::Random::range(10, cells - 8);
    return engine::Random::next();
  }
  // A booster takes part when its selected flag is set and the stored count says how many are
  // held, so both are prepared together.
  static void holdBooster(const std::string& key, int& selected, int count) {
    selected = 1;
    engine::PlayerPrefs::setInt(key, count);
  }
};

}  // namespace

TEST_F(GameManagerTest, PushToAryLaysTargetsOnRandomSlotsFromOne) {
  Unwoken u;
  u.gm->NumOfActiveType = 5;
  // Placement is random, so twenty seeds are tried and only what holds for each of them is
  // checked: where targets may lie, not which slot each one gets.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::setSeed(seed);
    std::vector<int> out = u.gm->pushToAry({5, 7});
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[0], 0);
    // With five active types the targets fall in slots 1 to 4. Sorting drops their random order: 5
    // and 7 plus two zeros. The leading zero, these four and eight trailing zeros make up the 13
    // entries.
    std::vector<int> head(out.begin() + 1, out.begin() + 5);
    std::sort(head.begin(), head.end());
    EXPECT_EQ(head, (std::vector<int>{0, 0, 5, 7}));
    EXPECT_EQ(std::count(out.begin() + 5, out.end(), 0), 8);
  }
  std::vector<int> twelve(12, 1), fourteen(14, 2);
  // Twelve targets plus the leading zero give 13 entries, the same length as the padded short
  // list. Fourteen give 15, so the length grows with a longer list instead of cutting it.
  EXPECT_EQ(u.gm->pushToAry(twelve).size(), 13u);
  EXPECT_EQ(u.gm->pushToAry(fourteen).size(), 15u) << "no padding past twelve targets";
  EXPECT_EQ(u.gm->pushToAry(fourteen)[0], 0);
}

TEST_F(GameManagerTest, WithoutBoostersTheCodesStayAndOneThresholdIsDrawn) {
  TargetPopup::PregameValues = codes(30, {10, 11, 12});
  // This copies the lists themselves, not the shared pointer. A second pointer would follow any
  // change made by PreGameBoosters and the comparison could not fail.
  const BoardCodes before = *TargetPopup::PregameValues;
  Unwoken u;
  engine::Random::setSeed(5);
  u.gm->PreGameBoosters();
  // The generator is shared and afterDraws reseeds it, so this value has to be taken before the
  // expected one is computed.
  const uint64_t after = engine::Random::next();
  EXPECT_EQ(*TargetPopup::PregameValues, before);
  EXPECT_EQ(u.gm->elementsAndGlass, TargetPopup::PregameValues) << "the same lists, not a copy";
  EXPECT_EQ(after, afterDraws(5, 1, 30));
}

TEST_F(GameManagerTest, ABoosterWithoutACellIsGivenUpAfter101PassesAndKept) {
  // One free cell at index 21 (above every threshold of a 30-cell board): booster 1 takes it.
  TargetPopup::PregameValues = codes(30, {21});
  holdBooster(StoreManager::BOOSTER_KEY1, StoreManager::isBooster1_selected, 2);
  holdBooster(StoreManager::BOOSTER_KEY2, StoreManager::isBooster2_selected, 3);
  TeskLevelParserXML::currentLevelVo().showhelp = 4;
  Unwoken u;
  engine::Random::setSeed(9);
  u.gm->PreGameBoosters();
  const uint64_t after = engine::Random::next();
  // Booster 1 writes code 4 into the free cell and its count drops from 2 to 1. Booster 2 then
  // finds no zero left, so its count stays at 3.
  EXPECT_EQ((*TargetPopup::PregameValues)[2][21], 4);
  EXPECT_EQ(engine::PlayerPrefs::getInt(StoreManager::BOOSTER_KEY1, 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::getInt(StoreManager::BOOSTER_KEY2, 0), 3) << "given up, not deducted";
  EXPECT_EQ(TeskLevelParserXML::currentLevelVo().showhelp, 0);
  // Pass 1: its threshold and booster 2's; then 100 more passes of two draws each.
  EXPECT_EQ(after, afterDraws(9, 2 + 100 * 2, 30));
}

TEST_F(GameManagerTest, SmallBoardsPlaceBoostersWithoutAThresholdBand) {
  // For nine cells the upper bound would be 9 - 8 = 1, below the lower bound of 10, so there is no
  // band to draw from. The boosters take the free cells in order: booster 1 index 0, booster 3
  // index 4.
  TargetPopup::PregameValues = codes(9, {0, 4});
  holdBooster(StoreManager::BOOSTER_KEY1, StoreManager::isBooster1_selected, 1);
  holdBooster(StoreManager::BOOSTER_KEY3, StoreManager::isBooster3_selected, 1);
  Unwoken u;
  engine::Random::setSeed(3);
  u.gm->PreGameBoosters();
  const uint64_t after = engine::Random::next();
  // With zero draws the cell count passed here has no effect; the call only yields the first value
  // after seed 3.
  EXPECT_EQ(after, afterDraws(3, 0, 30)) << "nothing drawn";
  EXPECT_EQ((*TargetPopup::PregameValues)[2][0], 4);
  EXPECT_EQ((*TargetPopup::PregameValues)[2][4], 1);
  EXPECT_EQ(u.gm->randompiece, 0);
  EXPECT_EQ(engine::PlayerPrefs::getInt(StoreManager::BOOSTER_KEY3, 0), 0);
}

TEST_F(GameManagerTest, SetAllXmlValuesCopiesTheRecord) {
  // Each case edits the level record before the copy and inspects the manager and its goals after
  // it. The checks shared by all cases follow in the loop.
  struct Case {
    std::string name;
    std::function<void(LevelVO&)> record;
    std::function<void(Unwoken&)> check;
  };
  const std::vector<Case> cases = {
      {"no score, no time, shaded goal left as the scene set it",
       [](LevelVO& v) {
         v.score = 0;
         v.timebase = 0;
         // A false value here does not clear the goal. The loop sets isClearShadedGame to true
         // beforehand, and it must still be true after the copy.
         v.isGlassToBreak = false;
       },
       [](Unwoken& u) {
         EXPECT_FALSE(u.goals->isScoreGame);
         EXPECT_FALSE(u.goals->isTimerGame);
         EXPECT_TRUE(u.goals->isClearShadedGame);
       }},
      {"score, time and shaded goal",
       [](LevelVO& v) {
         v.score = 900;
         v.timebase = 75;
         v.isGlassToBreak = true;
       },
       [](Unwoken& u) {
         EXPECT_TRUE(u.goals->isScoreGame);
         EXPECT_EQ(u.goals->scoreToReach, 900);
         EXPECT_FLOAT_EQ(u.goals->TimeGiven, 75);
       }},
      {"unknown gravity keeps the scene's", [](LevelVO& v) { v.myBoardGravity = "7"; },
       [](Unwoken& u) { EXPECT_EQ(u.gm->currentGravity, Gravity::UP); }},
      {"gravity 3 is left", [](LevelVO& v) { v.myBoardGravity = "3"; },
       [](Unwoken& u) { EXPECT_EQ(u.gm->currentGravity, Gravity::LEFT); }},
      {"treasures and collect targets of board 1",
       [](LevelVO& v) {
         // The per-board lists are read at index 1, so 3 treasures with 2 on screen are expected
         // and the entries at index 0 are ignored. The collect list {5, 7} comes out with 13
         // entries, the padded length that pushToAry gives.
         v.treasuresCount = {0, 3};
         v.treasuresonStage = {0, 2};
         v.collectTargets = {{}, {5, 7}};
         v.activeCandyNums = 5;
       },
       [](Unwoken& u) {
         EXPECT_TRUE(u.goals->isTreasureGame);
         EXPECT_EQ(u.goals->numOfTreasures, 3);
         EXPECT_EQ(u.goals->maxOnScreen, 2);
         EXPECT_TRUE(u.goals->isGetTypesGame);
         EXPECT_EQ(u.goals->numToGet.size(), 13u);
       }},
      {"no collect list: twelve zeros", [](LevelVO& v) { v.collectTargets = {}; },
       [](Unwoken& u) {
         EXPECT_FALSE(u.goals->isGetTypesGame);
         EXPECT_EQ(u.goals->numToGet, std::vector<int>(12, 0));
       }},
      {"power targets reset the power counters",
       [](LevelVO& v) { v.collectPowerupTargets = std::vector<int>{0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}; },
       [](Unwoken& u) {
         // The target list is taken over index by index, so entry 1 stays 3. The counters start at
         // 9 in the loop, which makes the reset to zero visible.
         EXPECT_TRUE(u.goals->isGetPowerUpTypesGame);
         EXPECT_EQ(u.goals->numOfPowerupToGet[1], 3);
         EXPECT_EQ(u.gm->matchPowerupCount, std::vector<int>(12, 0));
       }},
      {"characters and merges",
       [](LevelVO& v) {
         v.CharCount = 2;
         v.mergeCount = 4;
       },
       [](Unwoken& u) {
         EXPECT_TRUE(u.goals->isCharGame);
         EXPECT_EQ(u.goals->numOfChar, 2);
         EXPECT_TRUE(u.goals->ismergeGame);
         EXPECT_EQ(u.goals->numOfmerges, 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The current record is static, so it is replaced for each case to keep one case's goals out
    // of the next. The reference below edits that same record, which setAllXMLValues then reads.
    TeskLevelParserXML::currentLevelVo() = LevelVO{};
    LevelVO& vo = TeskLevelParserXML::currentLevelVo();
    vo.bwidth = 5;
    vo.bheight = 6;
    vo.moves = 33;
    c.record(vo);
    Unwoken u;
    // These starting values stand in for what the scene would hold. They are set before the copy
    // so that a case can tell a field that was left alone from one that was overwritten.
    u.gm->currentGravity = Gravity::UP;
    u.goals->isClearShadedGame = true;
    u.gm->matchPowerupCount.assign(12, 9);
    // Thirty codes match the five by six board of the record. The piece layer, list 2, must reach
    // the layout unchanged.
    u.gm->elementsAndGlass = codes(30, {});
    u.layout->colorArray = {7};
    u.gm->setAllXMLValues();
    c.check(u);
    EXPECT_EQ(u.gm->boardWidth, 5);
    EXPECT_EQ(u.gm->boardHeight, 6);
    EXPECT_EQ(WinningConditions::allowedMoves, 33);
    EXPECT_EQ(u.layout->pieceArray, (*u.gm->elementsAndGlass)[2]);
    EXPECT_EQ(u.layout->colorArray, std::vector<int>{7}) << "the scene's colours without a help level";
    EXPECT_EQ(WinningConditions::PowerupSpawned, vo.PowerupFallTarget) << "the record's array itself";
  }
}

TEST(GameManagerLoops, StartOnlyWithBoardCheckStartAndStopAtGameOver) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  // Reports whether at least one cell is still active. Since a match check makes the cells it
  // visits inactive, this turning false shows that a check has run.
  auto anyActive = [&] {
    bool any = false;
    gm.forEachCell([&](Board& c) { any = any || c.isActive; });
    return any;
  };
  // A stray visual tracking a filled cell: the gravity loop's overlap pass hides it.
  auto stray = [&] {
    // The tracker claims cell (1, 1), which already has a piece with its own visual. The returned
    // reference lets a test see whether the stray was hidden without owning it.
    auto* g = GameObject::create("stray");
    g->transform()->setParent(gm.transform());
    g->addComponent<PieceTracker>()->arrayRef = {1, 1};
    return engine::Ref<GameObject>(g);
  };
  engine::Ref<GameObject> first = stray();
  run.h().advance(3);
  EXPECT_TRUE(first->activeSelf()) << "no loop runs before BoardCheckStart";
  EXPECT_TRUE(anyActive());

  gm.matchCheckSpeed = 0.2f;  // the pace the times below are written for
  gm.startRoutine(gm.BoardCheckStart(0.5f));
  // The start delay is 0.5 s. At 0.46 s the stray is still shown, and at 0.54 s the first gravity
  // pass has hidden it.
  run.h().advance(0.46);
  EXPECT_TRUE(first->activeSelf());
  run.h().advance(0.08);
  EXPECT_FALSE(first->activeSelf()) << "the gravity loop works on its first pass";
  EXPECT_TRUE(anyActive()) << "the match check waits first";
  // The first match check comes 0.2 s after the loops start, at about 0.7 s. Cells are still
  // active at 0.66 s and inactive at 0.74 s.
  run.h().advance(0.12);
  EXPECT_TRUE(anyActive());
  run.h().advance(0.08);
  EXPECT_FALSE(anyActive()) << "the first match check makes every checked cell inactive";
  run.h().advance(0.4);
  EXPECT_TRUE(BrixRelay::isStabled) << "the settled board raises the stable event";

  gm.gameState = GameState::GameOver;
  // Each loop notices the end of the game only when it next resumes. The wait lets both finish
  // before the second stray and the active cell are set up, or a last pass could still touch them.
  run.h().advance(0.5);
  engine::Ref<GameObject> second = stray();
  run.cell(0, 0).isActive = true;
  run.h().advance(1);
  EXPECT_TRUE(second->activeSelf()) << "the gravity loop ended";
  EXPECT_TRUE(run.cell(0, 0).isActive) << "the match-check loop ended";
}

TEST(GameManagerLoops, AFurtherStartRestartsTheLoopsAndLeavesOnePair) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  gm.gameUpdateSpeed = 1;
  gm.matchCheckSpeed = 1;
  gm.startRoutine(gm.BoardCheckStart(0));  // gravity passes at once and then each second, match checks each second
  run.h().advance(0.5);
  gm.startRoutine(gm.BoardCheckStart(0));  // half way between passes of the first pair
  // A restarted gravity loop passes at once, at 0.5 s. The stray is added after that pass, at 0.56
  // s, so that it cannot be hidden by it.
  run.h().advance(0.06);
  auto* stray = GameObject::create("stray");
  stray->transform()->setParent(gm.transform());
  stray->addComponent<PieceTracker>()->arrayRef = {1, 1};
  const engine::Ref<GameObject> strayRef(stray);
  run.cell(0, 0).isActive = true;
  // This reaches 1.16 s. The first pair would have passed at 1.0 s, while the restarted pair is
  // not due before 1.5 s, so an untouched stray and cell rule out a surviving first pair.
  run.h().advance(0.6);  // past the second at which the first pair would pass again
  EXPECT_TRUE(strayRef->activeSelf()) << "the first gravity loop was stopped";
  EXPECT_TRUE(run.cell(0, 0).isActive) << "the first match-check loop was stopped";
  // Now at 1.61 s, just after the restarted pair's pass at 1.5 s.
  run.h().advance(0.45);  // a second after the restart
  EXPECT_FALSE(strayRef->activeSelf()) << "the restarted gravity loop runs";
  EXPECT_FALSE(run.cell(0, 0).isActive) << "the restarted match-check loop runs";
}

TEST(GameManagerLoops, ShufflingIdlesBothLoops) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  gm.startRoutine(gm.BoardCheckStart(0.1f));
  run.h().advance(0.14);  // BoardCheckStart itself ends a shuffle
  // The flag has to be set after the start routine has run, or it would be cleared again. It is
  // static, so it is also put back below.
  Board::IsShuffling = true;
  run.h().advance(1);
  EXPECT_TRUE(run.cell(2, 2).isActive);
  Board::IsShuffling = false;
  // With the flag down, 0.3 s is enough for a match check to reach the cell. The full second
  // before it without any change was therefore the flag's doing.
  run.h().advance(0.3);
  EXPECT_FALSE(run.cell(2, 2).isActive);
}

TEST(GameManagerLoops, MakeBoardActiveRestoresTheVisualAfterAFixedWait) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  Board& c = run.cell(1, 0);
  GameObject* v = c.piece()->thisPiece.get();
  ASSERT_NE(v, nullptr);
  c.isActive = false;
  // The visual is given a wrong scale and rotation so that the restored values can be told from
  // ones that were never touched.
  v->transform()->setLocalScale({3, 3, 3});
  v->transform()->setLocalEulerAngles({0, 0, 45});
  // The 5 does not set the wait: the cell is still inactive at 0.12 s and active by 0.18 s. The
  // cell is passed as a weak reference, so that argument does not keep it alive.
  gm.startRoutine(gm.MakeBoardActive(5, c.weak_from_this()));
  run.h().advance(0.12);
  EXPECT_FALSE(c.isActive);
  run.h().advance(0.06);
  EXPECT_TRUE(c.isActive);
  EXPECT_EQ(v->transform()->localScale(), c.defaultScale);
  EXPECT_EQ(v->transform()->localEulerAngles(), engine::Vector3(0, 0, 0));
}

TEST(GameManagerLoops, APlayerMoveUnsettlesTheBoard) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  BrixRelay::isStabled = true;
  gm.currentCombo = 3;
  gm.checkedPossibleMove = true;
  gm.playerMadeAMove();
  EXPECT_FALSE(BrixRelay::isStabled);
  EXPECT_TRUE(GameManager::PlayerMadeAMoveCheck);
  EXPECT_EQ(gm.currentCombo, 0);
  EXPECT_FALSE(gm.checkedPossibleMove);
  // Whether a move ends the combo depends on this flag. Under the default the 3 above went to 0;
  // with the flag off the 2 survives the same call.
  gm.movingResetsCombo = false;
  gm.currentCombo = 2;
  gm.playerMadeAMove();
  EXPECT_EQ(gm.currentCombo, 2);
}

TEST(GameManagerLoops, APieceWaitingForItsDelayedDestroyKeepsTheBoardUnsettledUntilItsHoleFills) {
  speckit::RestingBoard board(6, 6);
  kit::BoardRun& run = board.run;
  GameManager& gm = run.gm();
  ASSERT_TRUE(BrixRelay::isStabled && gm.checkedPossibleMove);
  // A combination marks a piece to go a second later; the rest of the board is already at rest.
  Board& marked = run.cell(1, 1);
  // The piece stays in place for a second while marked. The check at 0.6 s falls inside that time,
  // when the board looks full but must not count as settled.
  gm.destroyInTimeMarked(&marked, 1.0f, 0);
  gm.notifyBoardHasChanged();
  // The board was at rest, so the flag is lowered by hand. If it is raised again during the wait,
  // the board settled too early.
  BrixRelay::isStabled = false;
  run.h().advance(0.6);
  EXPECT_FALSE(gm.checkedPossibleMove) << "no move search over a piece about to leave a hole";
  EXPECT_FALSE(BrixRelay::isStabled);
  bool settled = false;
  // Runs frame by frame until both flags hold in the same frame, and gives up after about 500
  // frames so that a board that never settles fails the assertion instead of hanging.
  for (double t = 0; t < 10 && !settled; t += 0.02) {
    run.h().frames(1);
    settled = BrixRelay::isStabled && gm.checkedPossibleMove;
  }
  ASSERT_TRUE(settled);
  gm.forEachCell([](Board& c) {
    // Only cells whose panel allows gravity are required to be filled, since a cell without it
    // cannot be expected to receive a falling piece.
    if (c.panel && c.panel->allowsGravity()) {
      EXPECT_TRUE(c.isFilled()) << c.arrayRef[0] << "," << c.arrayRef[1];
    }
  });
}
