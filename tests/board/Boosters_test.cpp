// The in-level boosters on the board: each booster on each kind of target clears or changes exactly its
// cells and leaves the count it should; a touch reserves the booster so that quick second touches apply
// nothing more; a board in motion refuses boosters. The board loops do not run here unless a test starts
// them, so a cleared cell stays empty and the maps show exactly what a booster took.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/SpecialsKit.h"
#include "economy/inlevel/BoosterKinds.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "engine/prefs/ArrayPrefs.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "kinds/SpecialFive.h"
#include "social/GSConfig.h"
#include "support/HarnessInput.h"

using speckit::Placed;
using speckit::Pos;

namespace {

constexpr Placed Plain(int slot) { return {kinds::kNormalPiece, slot}; }

// The strip shown as play begins (it wakes then and loads the stored counts); then every strip booster
// offered, the board at rest, the counts given.
void readyStrip(kit::BoardRun& run, std::vector<int> counts) {
  if (WinningConditions* goals = WinningConditions::obj.get()) engine::setActive(goals->AllBoosters, true);
  run.h().frames(1);
  ASSERT_TRUE(BoosterStrip::obj);
  ASSERT_TRUE(ExtraPack::mee);
  for (bool* f : {&BoosterStrip::LolyPopEnabled, &BoosterStrip::MagicStickEnabled, &BoosterStrip::ChacoPlusEnabled,
                  &BoosterStrip::FreeSwitchEnabled, &BoosterStrip::ChacoGridEnabled})
    *f = true;
  ExtraPack::powerPacks = std::move(counts);
  BrixRelay::isStabled = true;
}

engine::GameObject* visualOf(kit::BoardRun& run, Pos at) { return run.cell(at[0], at[1]).piece()->thisPiece.get(); }

// The strip's button of a booster it offers, or null.
engine::GameObject* stripButton(const std::string& booster) {
  BoosterStrip* strip = BoosterStrip::obj.get();
  if (!strip) return nullptr;
  for (Extrapack_btns* b : strip->gameObject()->getComponentsInChildren<Extrapack_btns>())
    if (b->gameObject()->name == booster) return b->gameObject();
  return nullptr;
}

// The player's way: a tap on the strip's button, through the input as a touch on the screen.
void armByButton(const std::string& booster) {
  engine::GameObject* button = stripButton(booster);
  ASSERT_NE(button, nullptr) << "the strip offers " << booster;
  harness::tap(button);
  ASSERT_TRUE(Extrapack_btns::armed(booster)) << booster << " armed by its button";
}

// The strip's button, then a touch on the piece.
void armAndTouch(kit::BoardRun& run, const std::string& booster, Pos at) {
  armByButton(booster);
  harness::tap(visualOf(run, at));
}

int storedCount(int index) {
  auto stored = engine::ArrayPrefs::getIntArray(StoreManager::inboosterkey);
  return static_cast<size_t>(index) < stored.size() ? stored[static_cast<size_t>(index)] : -99;
}

struct Case {
  const char* name;
  const std::string* booster;
  int index;
  std::map<Pos, Placed> placed;  // besides plain pieces free of runs
  const char* panels;            // null: all plain floor
  double seconds;                // after the touch
  const char* emptied;           // rows top first
  int countAfter;                // from 1
  bool stillArmed = false;
};

// The boosters the strip never offers, armed as if it did: the board applies whatever it is given.
void armDirectly(const std::string& booster, int index) {
  *boosters::byIndex(index)->enabled = true;
  Extrapack_btns::selectedPowerIs = booster;
  Extrapack_btns::clickcount[static_cast<size_t>(index)] = 1;
}

}  // namespace

TEST(Boosters, EachBoosterOnEachKindOfTargetTakesItsCellsAndItsCount) {
  const Pos mid{2, 2};
  const Placed row{kinds::kHorizontalPiece, 1}, bomb{kinds::kBombPiece, 1}, treasure{kinds::kTreasurePiece, 0};
  // Targets of colour 0, which no other piece has, with two more pieces of that colour in the corners.
  const auto ofColour0 = [mid](int kind) {
    return std::map<Pos, Placed>{{mid, {kind, 0}}, {{0, 0}, Plain(0)}, {{4, 4}, Plain(0)}};
  };
  const Case cases[] = {
      // The tapped piece itself goes without its power; the other pieces of its colour turn and fire.
      {"colour bomb on a row piece: the rest of its colour turns into row pieces that fire", &StoreManager::MAGICBALL,
       1, ofColour0(kinds::kHorizontalPiece), nullptr, 5, "xxxxx / ..... / ..x.. / ..... / xxxxx", 0},
      {"colour bomb on a column piece: the rest of its colour turns into column pieces that fire",
       &StoreManager::MAGICBALL, 1, ofColour0(kinds::kVerticalPiece), nullptr, 5, "x...x / x...x / x.x.x / x...x / x...x",
       0},
      {"colour bomb on a bomb: the rest of its colour turns into bombs that blast", &StoreManager::MAGICBALL, 1,
       ofColour0(kinds::kBombPiece), nullptr, 5, "...xx / ...xx / ..x.. / xx... / xx...", 0},
      {"colour bomb on a colour bomb: the whole board", &StoreManager::MAGICBALL, 1, {{mid, {kinds::kSpecialFive, 0}}},
       nullptr, 6, "xxxxx / xxxxx / xxxxx / xxxxx / xxxxx", 0},
      {"colour bomb on the character: it is collected, nothing else", &StoreManager::MAGICBALL, 1,
       {{mid, {kinds::kPell_charpiece, 0}}}, nullptr, 3, "..... / ..... / ..x.. / ..... / .....", 0},
      {"colour bomb on a blocker: nothing, still armed", &StoreManager::MAGICBALL, 1, {{mid, {kinds::kBlockerPiece, 0}}},
       nullptr, 1.5, "..... / ..... / ..... / ..... / .....", 1, true},
      {"chocolate plus on a bomb: three rows and three columns", &StoreManager::CHOCO_PLUS_PWR, 4, {{mid, bomb}}, nullptr,
       2, ".xxx. / xxxxx / xxxxx / xxxxx / .xxx.", 0},
      {"lollipop on a plain piece", &StoreManager::LOLYPOP, 0, {}, nullptr, 3.2,
       "..... / ..... / ..x.. / ..... / .....", 0},
      {"lollipop on a row piece: removed as matched, its row fires", &StoreManager::LOLYPOP, 0, {{mid, row}}, nullptr,
       3.2, "..... / ..... / xxxxx / ..... / .....", 0},
      {"lollipop on a treasure", &StoreManager::LOLYPOP, 0, {{mid, treasure}}, nullptr, 1.5,
       "..... / ..... / ..x.. / ..... / .....", 0},
      {"lollipop on a frozen piece: the frost takes the hit, the piece stays", &StoreManager::LOLYPOP, 0, {},
       "00000 / 00000 / 00200 / 00000 / 00000", 3.2, "..... / ..... / ..... / ..... / .....", 0},
      {"colour bomb on a plain piece: its colour goes", &StoreManager::MAGICBALL, 1,
       {{mid, Plain(0)}, {{0, 0}, Plain(0)}, {{4, 4}, Plain(0)}}, nullptr, 3.5,
       "....x / ..... / ..x.. / ..... / x....", 0},
      {"colour bomb on a treasure: disarmed, nothing used", &StoreManager::MAGICBALL, 1, {{mid, treasure}}, nullptr,
       1.0, "..... / ..... / ..... / ..... / .....", 1},
      {"colour bomb on a locked cell: nothing, still armed", &StoreManager::MAGICBALL, 1, {},
       "00000 / 00000 / 00300 / 00000 / 00000", 1.0, "..... / ..... / ..... / ..... / .....", 1, true},
      {"chocolate plus on a plain piece: its row and column", &StoreManager::CHOCO_PLUS_PWR, 4, {}, nullptr, 1.0,
       "..x.. / ..x.. / xxxxx / ..x.. / ..x..", 0},
      {"chocolate plus on a treasure: disarmed, nothing used", &StoreManager::CHOCO_PLUS_PWR, 4, {{mid, treasure}},
       nullptr, 1.0, "..... / ..... / ..... / ..... / .....", 1},
      {"chocolate grid on a plain piece: radius 1", &StoreManager::CHOCOGRID, 6, {}, nullptr, 1.2,
       "..... / .xxx. / .xxx. / .xxx. / .....", 0},
      {"chocolate grid on a row piece: three rows and three columns", &StoreManager::CHOCOGRID, 6, {{mid, row}}, nullptr,
       1.2, ".xxx. / xxxxx / xxxxx / xxxxx / .xxx.", 0},
      {"chocolate grid on a bomb: radius 2", &StoreManager::CHOCOGRID, 6, {{mid, bomb}}, nullptr, 1.2,
       "xxxxx / xxxxx / xxxxx / xxxxx / xxxxx", 0},
      {"row rocket on a plain piece: the row", &StoreManager::ROCKET_H, 2, {}, nullptr, 1.0,
       "..... / ..... / xxxxx / ..... / .....", 0},
      {"row rocket on a bomb: the bomb's blast and the row around the bomb, which stays", &StoreManager::ROCKET_H, 2,
       {{mid, bomb}}, nullptr, 1.0, "..... / .xxx. / xx.xx / .xxx. / .....", 0},
      {"column rocket on a plain piece: the column", &StoreManager::ROCKET_V, 3, {}, nullptr, 1.0,
       "..x.. / ..x.. / ..x.. / ..x.. / ..x..", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Level lv = speckit::plainLevel(5, 5, false);
    if (c.panels) lv.panels = c.panels;
    kit::BoardRun run(lv);
    run.gm().NumOfActiveType = 1;
    speckit::layOut(run, c.placed);
    readyStrip(run, {1, 1, 1, 1, 1, 1, 1, 1});
    if (c.index == 2 || c.index == 3) {
      armDirectly(*c.booster, c.index);
      harness::tap(visualOf(run, mid));
    } else {
      armAndTouch(run, *c.booster, mid);
    }
    run.h().advance(c.seconds);
    EXPECT_EQ(speckit::emptied(run.gm()), std::string(c.emptied));
    EXPECT_EQ(ExtraPack::powerPacks[static_cast<size_t>(c.index)], c.countAfter);
    if (c.countAfter == 0) {
      EXPECT_EQ(storedCount(c.index), 0) << "the use is stored";
    }
    EXPECT_EQ(Extrapack_btns::selectedPowerIs == *c.booster, c.stillArmed);
    EXPECT_FALSE(PieceTracker::reservedBooster >= 0 && !c.stillArmed) << "the application ended";
  }
}

TEST(Boosters, TheLollipopCountsATreasureAtOnceAndTheUseAsAnAchievement) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  speckit::layOut(run, {{{2, 2}, {kinds::kTreasurePiece, 0}}});
  readyStrip(run, {1, 1, 0, 0, 1, 1, 1, 0});
  WinningConditions* goals = BrixUtils::wc.get();
  ASSERT_NE(goals, nullptr);
  const int before = goals->treasuresCollected;
  const int uses = GSConfig::objCollectList.size() > 5 ? GSConfig::objCollectList[5] : 0;
  armAndTouch(run, StoreManager::LOLYPOP, {2, 2});
  run.h().advance(0.6);
  EXPECT_EQ(goals->treasuresCollected, before + 1) << "collected when the lollipop strikes";
  EXPECT_TRUE(run.cell(2, 2).isFilled()) << "removed a second later";
  EXPECT_EQ(GSConfig::objCollectList[5], uses + 1);
  run.h().advance(1.0);
  EXPECT_FALSE(run.cell(2, 2).isFilled());
}

// Two touches within half a second with one booster held: the first reserves it, the second finds none.
TEST(Boosters, TwoQuickTouchesWithOneLeftApplyOnceAndLeaveZero) {
  for (const std::string* booster : {&StoreManager::LOLYPOP, &StoreManager::CHOCOGRID}) {
    SCOPED_TRACE(*booster);
    kit::BoardRun run(speckit::plainLevel(7, 7, false));
    speckit::layOut(run, {});
    readyStrip(run, {1, 1, 0, 0, 1, 1, 1, 0});
    const int index = *booster == StoreManager::LOLYPOP ? 0 : 6;
    armAndTouch(run, *booster, {1, 1});
    run.h().advance(0.2);
    harness::tap(visualOf(run, {5, 5}));
    run.h().advance(0.1);
    harness::tap(visualOf(run, {5, 1}));
    run.h().advance(3.5);
    EXPECT_FALSE(run.cell(1, 1).isFilled()) << "the first touch applied";
    EXPECT_TRUE(run.cell(5, 5).isFilled()) << "the second did not";
    EXPECT_TRUE(run.cell(5, 1).isFilled()) << "nor the third";
    EXPECT_EQ(ExtraPack::powerPacks[static_cast<size_t>(index)], 0);
    EXPECT_EQ(storedCount(index), 0) << "never stored below zero";
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
  }
}

// While the board moves (a shuffle, a falling piece, the board not yet settled) a booster touch is refused:
// the count and the armed booster stay, and the booster works once the board is at rest.
TEST(Boosters, ABoardInMotionRefusesTheBoosterAndKeepsTheCount) {
  struct Motion {
    const char* name;
    void (*set)(kit::BoardRun&, bool);
  };
  const Motion motions[] = {
      {"shuffling", [](kit::BoardRun&, bool on) { Board::IsShuffling = on; }},
      {"a piece falling", [](kit::BoardRun& run, bool on) { run.cell(0, 4).isFalling = on; }},
      {"not settled", [](kit::BoardRun&, bool on) { BrixRelay::isStabled = !on; }},
      {"paused", [](kit::BoardRun&, bool on) { GameManager::gamePaused = on; }},
  };
  for (const Motion& m : motions) {
    SCOPED_TRACE(m.name);
    kit::BoardRun run(speckit::plainLevel(5, 5, false));
    speckit::layOut(run, {});
    readyStrip(run, {1, 1, 0, 0, 1, 1, 1, 0});
    Extrapack_btns::tap(StoreManager::LOLYPOP);
    m.set(run, true);
    harness::tap(visualOf(run, {2, 2}));
    run.h().advance(3.2);
    EXPECT_TRUE(run.cell(2, 2).isFilled());
    EXPECT_EQ(ExtraPack::powerPacks[0], 1);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, StoreManager::LOLYPOP) << "still armed";
    m.set(run, false);
    harness::tap(visualOf(run, {2, 2}));
    run.h().advance(3.2);
    EXPECT_FALSE(run.cell(2, 2).isFilled()) << "at rest it works";
    EXPECT_EQ(ExtraPack::powerPacks[0], 0);
  }
}

// The free switch arms a free swap only while one is held; the swap takes one, never below zero.
TEST(Boosters, TheFreeSwitchNeedsOneHeldAndItsCountNeverGoesBelowZero) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  speckit::layOut(run, {});
  readyStrip(run, {1, 1, 0, 0, 1, 0, 1, 0});
  GSConfig::loadObjCollectList();
  const int uses = GSConfig::objCollectList[6];
  Extrapack_btns::selectedPowerIs = StoreManager::FREESWITCH;  // armed earlier, the last one since used
  harness::press(visualOf(run, {2, 2})->transform()->position());
  EXPECT_FALSE(ExtraPack::Switchfreely) << "none held: no free swap";
  EXPECT_FALSE(PieceTracker::isBeingDragged);
  harness::release(visualOf(run, {2, 2})->transform()->position());
  EXPECT_EQ(GSConfig::objCollectList[6], uses);
  // One held: the touch starts a free drag and counts the use.
  ExtraPack::powerPacks[5] = 1;
  Extrapack_btns::selectedPowerIs = "None";
  Extrapack_btns::tap(StoreManager::FREESWITCH);
  harness::press(visualOf(run, {2, 2})->transform()->position());
  EXPECT_TRUE(ExtraPack::Switchfreely);
  EXPECT_TRUE(PieceTracker::isBeingDragged);
  EXPECT_EQ(GSConfig::objCollectList[6], uses + 1);
  harness::release(visualOf(run, {2, 2})->transform()->position());
  // A free swap made with the count already at 0 (taken meanwhile) leaves it at 0.
  ExtraPack::powerPacks[5] = 0;
  run.gm().draggedFromHere({2, 2}, {2, 3});
  run.h().advance(1);
  EXPECT_EQ(ExtraPack::powerPacks[5], 0);
  EXPECT_EQ(storedCount(5), 0);
  EXPECT_FALSE(ExtraPack::Switchfreely);
}

// The colour changer's colour is one of the level's colours: never the slot past the last one.
TEST(Boosters, TheColourChangerPicksOnlyAmongTheLevelsColours) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  TeskLevelParserXML::currentLevelVo().activeCandyNums = 4;
  readyStrip(run, {0, 0, 0, 0, 0, 0, 0, 0});
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    ExtraPack::mee->colorbomb();
    seen.insert(ExtraPack::ColorPowerNumber);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

namespace {

void atRestAgain(kit::BoardRun& run) {
  // The board's loops do not run here: what a blast took stays taken, and the board is declared at rest.
  run.gm().forEachCell([](Board& c) { c.isBeingDelayed = c.isFalling = false; });
  BrixRelay::isStabled = true;
}

bool rowOrColumnEmptied(GameManager& gm, Pos at) {
  bool row = true, column = true;
  for (int i = 0; i < gm.boardWidth; ++i) row = row && !gm.iBoard(i, at[1])->isFilled();
  for (int i = 0; i < gm.boardHeight; ++i) column = column && !gm.iBoard(at[0], i)->isFilled();
  return row || column;
}

}  // namespace

// Chocolate plus on a colour bomb: the colour bomb goes without its power, and every other piece of its
// colour becomes a line piece of either direction and fires, so each takes its whole row or its whole column.
TEST(Boosters, ChocolatePlusOnAColourBombFiresALineThroughEachPieceOfItsColour) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  const std::vector<Pos> colour0 = {{2, 2}, {0, 0}, {4, 4}};
  speckit::layOut(run, {{colour0[0], {kinds::kSpecialFive, 0}}, {colour0[1], Plain(0)}, {colour0[2], Plain(0)}});
  readyStrip(run, {1, 1, 1, 1, 1, 1, 1, 1});
  armAndTouch(run, StoreManager::CHOCO_PLUS_PWR, colour0[0]);
  run.h().advance(6);
  for (Pos p : colour0) {
    EXPECT_FALSE(run.cell(p[0], p[1]).isFilled()) << p[0] << "," << p[1];
    if (p != colour0[0]) {
      EXPECT_TRUE(rowOrColumnEmptied(run.gm(), p)) << p[0] << "," << p[1];
    }
  }
  EXPECT_EQ(ExtraPack::powerPacks[4], 0);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
}

// The colour changer paints the touched piece's colour over with the armed colour; the next colour is picked
// by the application, 3.5 s after the touch, even with none left, and never on a frozen or locked cell.
TEST(Boosters, TheColourChangerPicksItsNextColourFromTheApplicationAndNeverOnACoveredCell) {
  struct Case {
    const char* name;
    int held;
    const char* panels;  // null: plain floor
    bool picks;
  };
  const Case cases[] = {
      {"one held, a plain cell", 1, nullptr, true},
      {"none held, a plain cell", 0, nullptr, true},
      {"one held, a frozen cell", 1, "00000 / 00000 / 00200 / 00000 / 00000", false},
      {"one held, a locked cell", 1, "00000 / 00000 / 00300 / 00000 / 00000", false},
      {"none held, a frozen cell", 0, "00000 / 00000 / 00200 / 00000 / 00000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Level lv = speckit::plainLevel(5, 5, false);
    if (c.panels) lv.panels = c.panels;
    kit::BoardRun run(lv);
    const Pos mid{2, 2};
    speckit::layOut(run, {{mid, Plain(0)}, {{0, 0}, Plain(0)}, {{4, 4}, Plain(0)}});
    readyStrip(run, {0, 0, 0, 0, 0, 0, 0, c.held});
    armDirectly(StoreManager::COLORCHANGER, 7);
    ExtraPack::ColorPowerNumber = 3;
    harness::tap(visualOf(run, mid));
    run.h().advance(3.2);
    const bool painted = c.held > 0 && c.picks;
    for (Pos p : {mid, Pos{0, 0}, Pos{4, 4}})
      EXPECT_EQ(run.cell(p[0], p[1]).piece()->slotNum, painted ? 3 : 0) << p[0] << "," << p[1];
    EXPECT_EQ(ExtraPack::powerPacks[7], painted ? 0 : c.held);
    // No colour of the level is below zero: a pick shows as a colour again.
    ExtraPack::ColorPowerNumber = -1;
    run.h().advance(0.2);
    EXPECT_EQ(ExtraPack::ColorPowerNumber, -1) << "not before 3.5 s";
    run.h().advance(2.5);
    EXPECT_EQ(ExtraPack::ColorPowerNumber >= 0, c.picks);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs == StoreManager::COLORCHANGER, !painted) << "armed unless used";
  }
}

// The free switch to its end, through the strip's button and a drag: the swap stands without a line, takes
// the one held, and disarms the booster; the next drag is an ordinary one, taken when it makes a line.
TEST(Boosters, TheFreeSwitchEndsWithItsSwapAndTheNextDragIsAnOrdinaryOne) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  GameManager& gm = run.gm();
  // (2, 1) of colour 0 drops into the row of two at the bottom when swapped with (2, 0).
  speckit::layOut(run, {{{0, 0}, Plain(0)}, {{1, 0}, Plain(0)}, {{2, 1}, Plain(0)}});
  readyStrip(run, {0, 0, 0, 0, 0, 1, 0, 0});
  gm.startRoutine(gm.BoardCheckStart(0));
  for (int i = 0; i < 200 && !BrixRelay::isStabled; ++i) run.h().frames(1);
  ASSERT_TRUE(BrixRelay::isStabled);
  const auto drag = [&](Pos from, Pos to) {
    harness::press(visualOf(run, from)->transform()->position());
    harness::moveTo(visualOf(run, to)->transform()->position());
    harness::release(visualOf(run, to)->transform()->position());
  };
  GSConfig::loadObjCollectList();
  const int uses = GSConfig::objCollectList[6];
  const int moves = GameManager::moves;
  // The two pieces of colour 0 at the bottom trade places: no line, and it stands.
  GamePiece* left = run.cell(0, 0).piece();
  armByButton(StoreManager::FREESWITCH);
  drag({0, 0}, {1, 0});
  run.h().advance(1);
  EXPECT_EQ(run.cell(1, 0).piece(), left) << "the free swap stood";
  EXPECT_EQ(ExtraPack::powerPacks[5], 0);
  EXPECT_EQ(storedCount(5), 0);
  EXPECT_EQ(GSConfig::objCollectList[6], uses + 1);
  EXPECT_FALSE(ExtraPack::Switchfreely);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None") << "the free switch is disarmed";
  EXPECT_EQ(GameManager::moves, moves) << "a swap without a line is no move";
  // An ordinary drag: the line it makes is taken.
  for (int i = 0; i < 200 && !BrixRelay::isStabled; ++i) run.h().frames(1);
  drag({2, 1}, {2, 0});
  run.h().advance(0.5);
  EXPECT_EQ(GameManager::moves, moves + 1) << "the next drag made an ordinary move";
  EXPECT_EQ(GSConfig::objCollectList[6], uses + 1) << "no second free switch";
}

// A lollipop touch held past its application on a frozen piece, then another booster: the tap's panel click
// takes nothing more, and the lollipop's own later steps neither disarm nor cancel the other booster. Each
// booster is used once or kept, never lost.
TEST(Boosters, ALollipopHeldOnFrostLeavesALaterBoosterItsCount) {
  kit::Level lv = speckit::plainLevel(5, 5, false);
  lv.panels = "00000 / 00000 / 00200 / 00000 / 00000";
  kit::BoardRun run(lv);
  speckit::layOut(run, {{{0, 0}, Plain(0)}, {{4, 4}, Plain(0)}});
  readyStrip(run, {1, 1, 0, 0, 0, 0, 0, 0});
  GSConfig::loadObjCollectList();
  const std::vector<int> before = GSConfig::objCollectList;
  const engine::Vector3 frozen = visualOf(run, {2, 2})->transform()->position();
  armByButton(StoreManager::LOLYPOP);
  harness::press(frozen);
  run.h().advance(0.7);
  harness::release(frozen);
  // The colour bomb, armed and touched while the lollipop is still at work.
  armByButton(StoreManager::MAGICBALL);
  harness::tap(visualOf(run, {0, 0}));
  run.h().advance(4);
  EXPECT_EQ(ExtraPack::powerPacks[0], 0);
  GSConfig::loadObjCollectList();
  EXPECT_EQ(GSConfig::objCollectList[5], before[5] + 1) << "one lollipop, used once";
  if (GSConfig::objCollectList[9] == before[9]) {
    EXPECT_EQ(ExtraPack::powerPacks[1], 1) << "a refused colour bomb keeps its count";
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, StoreManager::MAGICBALL) << "and stays armed";
    atRestAgain(run);
    harness::tap(visualOf(run, {0, 0}));
    run.h().advance(4);
  }
  GSConfig::loadObjCollectList();
  EXPECT_EQ(GSConfig::objCollectList[9], before[9] + 1) << "the colour bomb was used";
  EXPECT_EQ(ExtraPack::powerPacks[1], 0);
  EXPECT_FALSE(run.cell(4, 4).isFilled()) << "its colour went";
  EXPECT_FALSE(PieceTracker::reserved());
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
}

// The colour bomb's trace lines are debug lines: kept for game.log, never among the errors.
TEST(Boosters, TheColourBombsTraceLinesAreDebugLines) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  speckit::layOut(run, {{{2, 2}, Plain(0)}, {{0, 0}, Plain(0)}});
  readyStrip(run, {0, 1, 0, 0, 0, 0, 0, 0});
  const engine::log::Level was = engine::log::level();
  engine::log::setLevel(engine::log::Level::Debug);
  engine::log::startCapture();
  armAndTouch(run, StoreManager::MAGICBALL, {2, 2});
  run.h().advance(3.5);
  const std::vector<std::string> lines = engine::log::stopCapture();
  engine::log::setLevel(was);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[debug] --------- specialFive 33333333"), lines.end());
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("[error]")) << line;
}
