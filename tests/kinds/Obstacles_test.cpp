// The breakable panels' splash and goal counts, the timer bomb, the climbing and character pieces, and the
// per-move rules of the settle: chocolate growth, climbing, one failure per level.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "effects/LolipopAnim.h"
#include "engine/render/TextMesh.h"
#include "goals/targetAnim.h"
#include "kinds/BasicPanel.h"
#include "kinds/ChocolatePanel.h"
#include "kinds/ClimbingPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "level_map/onMouseDownFun.h"

using engine::GameObject;

namespace {

bool isBasic(Board& c) { return dynamic_cast<BasicPanel*>(c.panel->pnd.get()) != nullptr; }
LevelVO& vo() { return TeskLevelParserXML::currentLevelVo(); }

// A goal counter text on an icon that bobs.
engine::TextMesh* counterOnIcon(const std::string& name) {
  auto* icon = GameObject::create(name);
  icon->addComponent<targetAnim>();
  auto* label = GameObject::create(name + "Text");
  label->transform()->setParent(icon->transform(), false);
  return label->addComponent<engine::TextMesh>();
}
bool iconLeft(engine::TextMesh* t) { return !t->gameObject()->getComponentInParent<targetAnim>()->enabled(); }

int flightsNamed(const std::string& name) {
  int n = 0;
  for (auto& d : GameManager::mee->_dummypieces)
    if (d && d->name == name) ++n;
  return n;
}

// One settle of the board, after a player move or not.
void settle(bool afterMove) {
  GameManager::PlayerMadeAMoveCheck = afterMove;
  BrixRelay::onBoardStabilize();
  GameManager::PlayerMadeAMoveCheck = false;
}

int countKind(GameManager& gm, PieceDefinition* kind) {
  int n = 0;
  gm.forEachCell([&](Board& c) { n += c.pd() == kind; });
  return n;
}

}  // namespace

// Each breakable kind of strength 2 takes two splashes: the first shows the next skin, the second breaks it,
// counts the board's goal and the total, and flies a copy to the goal icon where the kind has one.
TEST(BreakablePanels, TwoSplashesBreakAStrengthTwoPanelAndCountItsGoal) {
  struct Row {
    const char* code;
    int slot;  // the colour of the splash
    int& (*boardCount)();
    int* total;
    bool flies;
  };
  const std::vector<Row> table = {
      {"2", 0, [] () -> int& { return vo().FrozenCount[1]; }, &WinningConditions::TotalFrozons, true},
      {"4", 0, [] () -> int& { return vo().rockCount[1]; }, &WinningConditions::TotalRocks, true},
      {"g", 0, [] () -> int& { return vo().ChocolateCount[1]; }, &WinningConditions::TotalChocolates, true},
      {"c", 2, [] () -> int& { return vo().ColorBlockerCount[1][2]; }, &WinningConditions::TotalColorBlockerCount[2],
       false},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.code);
    kit::Level lv;
    lv.panels = std::string(r.code) + r.code + "0 / 000 / 000";
    lv.strengths = "221 / 111 / 111";
    kit::BoardRun run(lv);
    Board& c = run.cell(0, 2);
    ASSERT_EQ(r.boardCount(), 2);
    ASSERT_EQ(*r.total, 2) << "the HUD total covers the board";
    vo().FoundChocolateMatch = false;
    c.SplashDamage(r.slot);
    EXPECT_EQ(c.panel->durability, 0);
    EXPECT_EQ(r.boardCount(), 2);
    EXPECT_FALSE(isBasic(c));
    c.SplashDamage(r.slot);
    EXPECT_TRUE(isBasic(c));
    EXPECT_EQ(r.boardCount(), 1);
    EXPECT_EQ(*r.total, 1);
    EXPECT_EQ(flightsNamed("panels"), r.flies ? 1 : 0);
    EXPECT_EQ(vo().FoundChocolateMatch, std::string(r.code) == "g");
    // A splash on the basic panel the break left does nothing more.
    c.SplashDamage(r.slot);
    EXPECT_EQ(r.boardCount(), 1);
  }
}

TEST(BreakablePanels, AColourBlockerIgnoresOtherColoursAndTheLastOneSendsItsIconAway) {
  kit::Level lv;
  lv.panels = "d0 / 00";
  kit::BoardRun run(lv);
  Board& c = run.cell(0, 1);
  engine::TextMesh* text = counterOnIcon("blocker icon");
  WinningConditions::obj->ColorBlockerTexts[3] = text;
  c.SplashDamage(1);
  EXPECT_FALSE(isBasic(c));
  c.SplashDamage(3);
  EXPECT_TRUE(isBasic(c));
  EXPECT_EQ(vo().ColorBlockerCount[1][3], 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_TRUE(iconLeft(text));
}

TEST(BreakablePanels, ABoardThatCountsNoMoreStillBreaksButCountsNothing) {
  kit::Level lv;
  lv.panels = "40 / 00";
  kit::BoardRun run(lv);
  vo().rockCount[1] = 0;
  WinningConditions::TotalRocks = 5;
  run.cell(0, 1).SplashDamage(0);
  EXPECT_TRUE(isBasic(run.cell(0, 1)));
  EXPECT_EQ(WinningConditions::TotalRocks, 5);
  EXPECT_EQ(flightsNamed("panels"), 0);
}

TEST(BreakablePanels, TheLollipopsProbeChangesNothing) {
  kit::Level lv;
  lv.panels = "248 / 000";
  kit::BoardRun run(lv);
  LolipopAnim::LolyPopInActive = true;
  for (int x = 0; x < 3; ++x) {
    EXPECT_TRUE(run.cell(x, 1).panel->splashDamage());
    EXPECT_FALSE(isBasic(run.cell(x, 1)));
  }
  LolipopAnim::LolyPopInActive = false;
}

// The bear icon stays while bears are left and leaves with the last one; a direct hit counts no bear.
TEST(BreakablePanels, TheBearIconLeavesAtZeroNotAtTheFirstBear) {
  kit::Level lv;
  lv.panels = "8888 / 0000";
  kit::BoardRun run(lv);
  ASSERT_EQ(vo().BearCount, 4);
  engine::TextMesh* text = counterOnIcon("bear icon");
  WinningConditions::obj->BearCountText = text;
  run.cell(0, 1).SplashDamage(0);
  EXPECT_EQ(vo().BearCount, 3);
  EXPECT_EQ(text->text, "3");
  EXPECT_FALSE(iconLeft(text)) << "bears are left";
  EXPECT_TRUE(run.cell(1, 1).panelHit());
  EXPECT_TRUE(isBasic(run.cell(1, 1)));
  EXPECT_EQ(vo().BearCount, 3) << "a power's hit frees the cell but counts no bear";
  vo().BearCount = 2;  // the two bears still on the board
  run.cell(2, 1).SplashDamage(4);
  EXPECT_EQ(vo().BearCount, 1);
  EXPECT_FALSE(iconLeft(text));
  run.cell(3, 1).SplashDamage(1);
  EXPECT_EQ(vo().BearCount, 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_TRUE(iconLeft(text));
}

TEST(LevelCodes, ANineInsideARowIsAColourBlockerTheGoalCounts) {
  kit::Level lv;
  lv.panels = "090 / 000";
  kit::BoardRun run(lv);
  EXPECT_EQ(run.cell(1, 1).panel->pnd.get(), run.gm().panelType(kinds::kColorBlockerOne));
  EXPECT_EQ(vo().ColorBlockerCount[1][0], 1);
  run.cell(1, 1).SplashDamage(0);
  EXPECT_EQ(vo().ColorBlockerCount[1][0], 0);
}

// A level's timer bomb shows its strength after the level-start settle, one less after each player move's
// settle, and nothing changes at a settle without a move (a shuffle).
TEST(TimerBomb, CountsDownOnlyAtTheSettleOfAPlayerMove) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.pieces = "800 / 000 / 000";
  lv.strengths = "311 / 111 / 111";
  kit::BoardRun run(lv);
  Board& c = run.cell(0, 2);
  ASSERT_EQ(c.pd(), run.gm().pieceType(kinds::kTimerBombPiece));
  auto shown = [&] { return c.piece()->thisPiece->getComponentInChildren<engine::TextMesh>(true)->text; };
  settle(false);
  EXPECT_EQ(shown(), "3");
  settle(true);
  EXPECT_EQ(shown(), "2");
  EXPECT_EQ(TimerBombPiece::counterOf(*c.piece()), 2);
  settle(false);
  EXPECT_EQ(shown(), "2");
  PieceTracker::EnemyMove = true;
  settle(true);
  EXPECT_EQ(shown(), "2") << "the character's climbing swap is no player move";
  PieceTracker::EnemyMove = false;
  settle(true);
  settle(true);
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(TimerBombPiece::TimerStop);
  EXPECT_FALSE(WinningConditions::obj->CanMakeMove());
  settle(true);
  EXPECT_EQ(shown(), "0") << "never below zero";
}

TEST(TimerBomb, OneThatFallsInShowsFiveToNine) {
  kit::Level lv;
  kit::BoardRun run(lv);
  Board& c = run.cell(1, 1);
  c.piece()->resetMe(run.gm().pieceType(kinds::kTimerBombPiece), 0);
  c.checkSpawnedPiece(c.pd());
  const int n = TimerBombPiece::counterOf(*c.piece());
  EXPECT_GE(n, 5);
  EXPECT_LE(n, 9);
  EXPECT_EQ(c.piece()->thisPiece->getComponentInChildren<engine::TextMesh>(true)->text, std::to_string(n));
}

// Two bombs and a climbing piece on the top row all fail in one settle: one end of the level, one result.
TEST(OneFailure, HoweverManyHazardsFailTheLevelEndsOnce) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.pieces = "880 / 000 / 000";
  lv.strengths = "111 / 111 / 111";
  lv.attrs = {{"charCheck", "3"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  run.cell(2, 2).piece()->specialMe(gm.pieceType(kinds::kClimbingPiece));
  settle(false);  // the bombs read their numbers: 1
  settle(true);
  ASSERT_TRUE(WinningConditions::levelEnding);
  EXPECT_TRUE(onMouseDownFun::EndCLick);
  EXPECT_FALSE(WinningConditions::obj->failLevel(0)) << "the level's end is taken";
  // A character on the top row at the next settles asks again; nothing more happens.
  run.cell(1, 0).piece()->specialMe(gm.pieceType(kinds::kSpecialCharPiece));
  BrixRelay::isStabled = true;
  run.h().advance(6);
  EXPECT_EQ(WinningConditions::lastResult, WinningConditions::Result::Failed);
}

// No growth at a settle without a move or after a move that broke chocolate; otherwise exactly one cell,
// counted in the goal.
TEST(Chocolate, GrowsOneCellAfterAMoveInWhichNoneBroke) {
  kit::Level lv;
  lv.panels = "g00 / 000 / 000";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  auto* choc = gm.panelType(kinds::kChocolatePanel);
  auto chocolates = [&] {
    int n = 0;
    gm.forEachCell([&](Board& c) { n += c.panel->pnd.get() == choc; });
    return n;
  };
  settle(false);
  EXPECT_EQ(chocolates(), 1);
  vo().FoundChocolateMatch = true;
  settle(true);
  EXPECT_EQ(chocolates(), 1);
  EXPECT_FALSE(vo().FoundChocolateMatch) << "cleared by the settle";
  settle(true);
  EXPECT_EQ(chocolates(), 2);
  EXPECT_EQ(vo().ChocolateCount[1], 2);
  EXPECT_EQ(WinningConditions::TotalChocolates, 2);
  // The first neighbour in link order that holds an ordinary piece: the cell below.
  EXPECT_EQ(run.cell(0, 1).panel->pnd.get(), choc);
  EXPECT_FALSE(run.cell(0, 1).isFilled());
  settle(true);
  EXPECT_EQ(chocolates(), 3);
}

TEST(Chocolate, NeverGrowsOverOtherPanelsOrGoalPieces) {
  kit::Level lv;
  lv.panels = "g3 / 20";
  lv.pieces = "00 / 08";
  kit::BoardRun run(lv);
  EXPECT_FALSE(run.gm().CanCovertToPanel(1, 1)) << "a lock";
  EXPECT_FALSE(run.gm().CanCovertToPanel(0, 0)) << "frost";
  EXPECT_FALSE(run.gm().CanCovertToPanel(1, 0)) << "a timer bomb";
  settle(true);
  EXPECT_EQ(vo().ChocolateCount[1], 1);
}

// A climbing level gets its first climber at a settle without a move; each move's settle lifts it one row;
// a lock or an empty cell above holds it; on the top row it escapes and the level fails.
TEST(Climbing, EntersClimbsAndEscapesAtTheTop) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.attrs = {{"charCheck", "2_1"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  auto* climbing = gm.pieceType(kinds::kClimbingPiece);
  WinningConditions* goals = WinningConditions::obj.get();
  ASSERT_TRUE(goals->isCharGame);
  settle(false);
  ASSERT_EQ(countKind(gm, climbing), 1);
  EXPECT_EQ(goals->charsOnBoard, 1);
  int x = -1;
  for (int i = 0; i < 3; ++i)
    if (run.cell(i, 0).pd() == climbing) x = i;
  ASSERT_GE(x, 0) << "it enters in the bottom row";
  settle(false);
  EXPECT_EQ(countKind(gm, climbing), 1) << "one is enough while one is there";
  settle(true);
  EXPECT_EQ(run.cell(x, 1).pd(), climbing);
  EXPECT_EQ(countKind(gm, climbing), 1) << "at most one on the board";
  run.h().advance(0.6);
  EXPECT_FALSE(run.cell(x, 1).isBeingDelayed);
  settle(true);
  EXPECT_EQ(run.cell(x, 2).pd(), climbing);
  EXPECT_FALSE(WinningConditions::levelEnding);
  settle(true);
  EXPECT_TRUE(WinningConditions::levelEnding) << "escaped from the top row";
}

TEST(Climbing, ALockAboveHoldsItAndACollectedOneCounts) {
  kit::Level lv;
  lv.panels = "000 / 300 / 000";
  lv.attrs = {{"charCheck", "1"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  auto* climbing = gm.pieceType(kinds::kClimbingPiece);
  WinningConditions* goals = WinningConditions::obj.get();
  // Only plain pieces in the bottom row may become climbers: none there, nothing after 100 tries.
  gm.forEachCell([&](Board& c) {
    if (c.arrayRef[1] == 0) c.piece()->resetMe(gm.pieceType(kinds::kBombPiece), 0);
  });
  settle(false);
  EXPECT_EQ(countKind(gm, climbing), 0);
  run.cell(0, 0).piece()->resetMe(climbing, 0);
  settle(true);
  EXPECT_EQ(run.cell(0, 0).pd(), climbing) << "the lock above holds it";
  engine::TextMesh* text = counterOnIcon("climb icon");
  goals->CharText = text;
  goals->charsOnBoard = 1;
  run.cell(0, 0).destroyBox();
  EXPECT_EQ(goals->charsCollected, 1);
  EXPECT_EQ(text->text, "0");
  EXPECT_TRUE(goals->CharGamedone);
  EXPECT_TRUE(iconLeft(text));
}

// A called-for character enters in two steps: the character in play brings one in at its entry cell (a
// bottom cell that exists, on a board narrower than four columns), then the relay one at a bottom cell that
// holds no character yet.
TEST(CharacterPiece, ANewCharacterEntersOnANarrowBoard) {
  kit::Level lv;
  lv.panels = "00 / 00 / 00";
  lv.pieces = "00 / 70 / 00";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  auto* character = gm.pieceType(kinds::kPell_charpiece);
  WinningConditions::obj->callNewCharpiece = true;
  settle(false);
  EXPECT_EQ(run.cell(1, 0).pd(), character) << "the entry cell";
  EXPECT_EQ(run.cell(0, 0).pd(), character) << "the relay's cell";
  EXPECT_FALSE(WinningConditions::obj->callNewCharpiece);
  EXPECT_EQ(countKind(gm, character), 3) << "one call, two new characters";
  EXPECT_EQ(WinningConditions::obj->charsCollected, 0) << "no character was taken for a new one";
}

// A line piece's blast that reaches the character collects it: the goal counts it, and another is called
// for while the level wants more.
TEST(CharacterPiece, APowerThatReachesItCollectsIt) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.pieces = "000 / 170 / 000";
  lv.attrs = {{"charCheck", "2"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  WinningConditions* goals = WinningConditions::obj.get();
  ASSERT_EQ(run.cell(1, 1).pd(), gm.pieceType(kinds::kPell_charpiece));
  run.cell(0, 1).destroyBox();
  run.h().advance(0.5);
  EXPECT_NE(run.cell(1, 1).pd(), gm.pieceType(kinds::kPell_charpiece)) << "the blast took the character";
  EXPECT_EQ(goals->charsCollected, 1);
  EXPECT_TRUE(goals->callNewCharpiece) << "one of two collected";
}

// A character that reached the top row survives that settle and fails the level at the next.
TEST(CharacterPiece, FailsOnlyAtTheSecondSettleOnTheTopRow) {
  kit::Level lv;
  lv.panels = "00 / 00";
  lv.pieces = "70 / 00";
  kit::BoardRun run(lv);
  settle(false);
  EXPECT_FALSE(WinningConditions::levelEnding);
  settle(false);
  EXPECT_TRUE(WinningConditions::levelEnding);
}

// A piece on a colour changer takes another colour at every settle once the board's first is past; a colour
// bomb there keeps its look.
TEST(ColourChanger, RecoloursItsPieceAfterEverySettleButTheFirst) {
  kit::Level lv;
  lv.panels = "h0h / 000 / 000";
  lv.pieces = "004 / 000 / 000";
  kit::BoardRun run(lv);
  ASSERT_TRUE(WinningConditions::obj->hasColorChange);
  Board& c = run.cell(0, 2);
  Board& bomb = run.cell(2, 2);
  settle(false);  // the board's first settle
  const int before = c.piece()->slotNum;
  settle(false);
  EXPECT_NE(c.piece()->slotNum, before);
  EXPECT_TRUE(c.isBeingDelayed) << "the settle waits for the new colour";
  ASSERT_TRUE(bomb.piece()->thisPiece);
  EXPECT_EQ(bomb.piece()->thisPiece->name, "colorbomb");
  run.h().advance(0.3);
  EXPECT_FALSE(c.isBeingDelayed);
  EXPECT_TRUE(c.isActive);
}

TEST(MergeGoal, PlainPiecesOfColourThreeAreTheMarkedOnes) {
  kit::Level lv;
  lv.panels = "0000 / 0000 / 0000";
  lv.attrs = {{"meregethings", "2"}};
  kit::BoardRun run(lv);
  int marked = 0, three = 0;
  run.gm().forEachCell([&](Board& c) {
    if (!c.isFilled() || c.piece()->slotNum != 3) return;
    ++three;
    marked += c.piece()->thisPiece && c.piece()->thisPiece->tag == "banana";
  });
  ASSERT_GT(three, 0);
  EXPECT_EQ(marked, three);
}

// A treasure standing on an exit of the bottom row leaves within a quarter second, counts a quarter second
// later, and its cell refills; an exit under a portal entrance or a hole lets none leave there.
TEST(Treasure, LeavesThroughAnExitAndCounts) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.attrs = {{"treasures", "2_1"}};
  kit::BoardRun run(lv);
  WinningConditions* goals = WinningConditions::obj.get();
  ASSERT_TRUE(goals->isTreasureGame);
  EXPECT_EQ(goals->CanSpawnTreasureColumns, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(goals->MyTreasurePanels.size(), 3u);
  auto* treasure = run.gm().pieceType(kinds::kTreasurePiece);
  Board& high = run.cell(1, 1);
  high.piece()->resetMe(treasure, 0);
  ASSERT_EQ(goals->treasureList.size(), 1u);
  run.h().advance(0.3);
  EXPECT_EQ(goals->treasureList.size(), 1u) << "not on an exit";
  Board& low = run.cell(2, 0);
  low.piece()->resetMe(treasure, 0);
  run.h().advance(0.26);
  EXPECT_EQ(goals->treasureList.size(), 1u);
  EXPECT_FALSE(low.isFilled() && low.pd() == treasure);
  run.h().advance(0.26);
  EXPECT_EQ(goals->treasuresCollected, 1);
  EXPECT_EQ(GSConfig::objCollectList[14], 1);
  // A spawn gate: one on the board already is the most at once.
  EXPECT_FALSE(goals->canSpawnTreasure(0));
}

// Each exit of the bottom row shows the arrow under its cell; a hole there is an exit without an arrow.
TEST(Treasure, ExitsShowTheirArrowsButAHoleDoesNot) {
  kit::Level lv;
  lv.panels = "000 / 000 / 010";
  lv.attrs = {{"treasures", "2_1"}};
  kit::BoardRun run(lv);
  WinningConditions* goals = WinningConditions::obj.get();
  EXPECT_EQ(goals->MyTreasurePanels.size(), 3u);
  GameObject* holder = goals->TreasureArrowHolder.get();
  ASSERT_TRUE(holder);
  std::vector<float> xs;
  for (engine::Transform* t : holder->transform()->children()) {
    EXPECT_NEAR(t->position().y, run.cell(0, 0).position.y - 1.6f, 1e-3);
    xs.push_back(t->position().x);
  }
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], run.cell(0, 0).position.x, 1e-3);
  EXPECT_NEAR(xs[1], run.cell(2, 0).position.x, 1e-3);
}

// On a rescue level each cleared piece of a goal colour takes one from the fox's health (shown in per cent);
// other colours do not; at zero the rescue is over and the colour goal is checked again.
TEST(AnimalRescue, EachClearedPieceOfAGoalColourCountsAndZeroEndsTheRescue) {
  kit::Level lv;
  lv.panels = "9000 / 0000 / 0000";
  lv.attrs = {{"collecttarget", "3"}};
  kit::BoardRun run(lv, 1, kit::Hint::Run);
  run.h().advance(6);
  ASSERT_TRUE(TeskLevelParserXML::isanimalRescueGame);
  GameManager& gm = run.gm();
  ASSERT_EQ(gm.FoxHealth, 100);
  WinningConditions* goals = WinningConditions::obj.get();
  int goal = -1;
  for (int k = 0; k < gm.NumOfActiveType; ++k)
    if (goals->numToGet[static_cast<size_t>(k)] > 0) goal = k;
  ASSERT_GT(goal, 0);
  const int other = goal == 1 ? 2 : 1;
  auto clear = [&](int x, int slot) {
    Board& c = run.cell(x, 0);
    c.piece()->resetMe(gm.pieceType(kinds::kNormalPiece), slot);
    c.destroyBox();
  };
  clear(0, goal);
  EXPECT_EQ(gm.FoxHealth, 99);
  EXPECT_EQ(gm.Fox_txt_health->text, "99%");
  clear(1, other);
  EXPECT_EQ(gm.FoxHealth, 99) << "not a goal colour";
  gm.FoxHealth = 1;
  clear(2, goal);
  EXPECT_EQ(gm.FoxHealth, 0);
  EXPECT_FALSE(TeskLevelParserXML::isanimalRescueGame) << "the fox is rescued";
}
