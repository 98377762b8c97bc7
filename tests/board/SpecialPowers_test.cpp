// What each special clears when it fires, what every swapped pair of specials does, and how colour-bomb
// sequences that overlap hold the board's settle. The loops do not run here unless a test starts them, so a
// cleared cell stays empty and the maps show exactly what a power took.
#include <gtest/gtest.h>

#include <optional>

#include "board/SpecialsKit.h"
#include "economy/inlevel/ExtraPack.h"
#include "effects/ComboPopUp.h"
#include "kinds/BombPiece.h"
#include "kinds/SpecialFive.h"

#include <functional>

using speckit::Placed;
using speckit::Pos;

namespace {

struct PowerCase {
  const char* name;
  bool hexagon;
  Pos at;
  int kind;
  std::map<Pos, Placed> others;  // besides the special, plain pieces free of runs
  double lookAt;                 // seconds after the fire
  const char* emptied;           // rows top first
  const char* heldAt012;         // cells still held 0.12 s after the fire; null: not checked
  bool sequence = false;         // a colour-bomb sequence runs after the fire
};

constexpr int kCB = kinds::kSpecialFive;

}  // namespace

// The special's cell is destroyed as a match or a sweep destroys it, which fires its power.
TEST(Powers, EachSpecialClearsExactlyItsCellsAndHoldsThemAsLong) {
  const PowerCase cases[] = {
      {"row piece, square", false, {2, 2}, kinds::kHorizontalPiece, {}, 0.02,
       "..... / ..... / xxxxx / ..... / .....", "..... / ..... / xxxxx / ..... / ....."},
      {"row piece passes over a colour bomb", false, {2, 2}, kinds::kHorizontalPiece, {{{4, 2}, {kCB, 0}}}, 0.02,
       "..... / ..... / xxxx. / ..... / .....", nullptr},
      {"column piece, square: above held, below released", false, {2, 2}, kinds::kVerticalPiece, {}, 0.02,
       "..x.. / ..x.. / ..x.. / ..x.. / ..x..", "..x.. / ..x.. / ..x.. / ..... / ....."},
      {"column piece passes over a colour bomb", false, {2, 2}, kinds::kVerticalPiece, {{{2, 0}, {kCB, 0}}}, 0.02,
       "..x.. / ..x.. / ..x.. / ..x.. / .....", nullptr},
      {"row piece, hexagon: both diagonals, top left held", true, {2, 2}, kinds::kHorizontalPiece, {}, 0.02,
       "..... / xx.xx / .xxx. / x...x / .....", "..... / xx... / ..x.. / ..... / ....."},
      {"row piece, hexagon: a colour bomb on a diagonal fires", true, {2, 2}, kinds::kHorizontalPiece,
       {{{3, 2}, {kCB, 0}}}, 0.02, "..... / xx.xx / .xx.. / x...x / .....", nullptr, true},
      {"column piece, hexagon", true, {2, 2}, kinds::kVerticalPiece, {}, 0.02,
       "..x.. / ..x.. / ..x.. / ..x.. / ..x..", "..x.. / ..x.. / ..x.. / ..... / ....."},
      {"bomb, square", false, {2, 2}, kinds::kBombPiece, {}, 0.02, "..... / .xxx. / .xxx. / .xxx. / .....",
       "..... / .xxx. / .xxx. / .xxx. / ....."},
      {"bomb in a corner", false, {0, 0}, kinds::kBombPiece, {}, 0.02, "..... / ..... / ..... / xx... / xx...",
       nullptr},
      {"bomb on an edge", false, {2, 0}, kinds::kBombPiece, {}, 0.02, "..... / ..... / ..... / .xxx. / .xxx.",
       nullptr},
      {"bomb leaves a colour bomb beside it", false, {2, 2}, kinds::kBombPiece, {{{3, 2}, {kCB, 0}}}, 0.02,
       "..... / .xxx. / .xx.. / .xxx. / .....", nullptr},
      {"bomb, hexagon: the six neighbours", true, {2, 2}, kinds::kBombPiece, {}, 0.02,
       "..... / .xxx. / .xxx. / ..x.. / .....", nullptr},
      {"six piece: the whole board, released outward", false, {2, 2}, kinds::kSpecialSix, {}, 0.02,
       "xxxxx / xxxxx / xxxxx / xxxxx / xxxxx", "xx.xx / x...x / ..... / x...x / xx.xx"},
      {"six piece takes colour bombs too", false, {2, 2}, kinds::kSpecialSix, {{{0, 0}, {kCB, 0}}}, 0.02,
       "xxxxx / xxxxx / xxxxx / xxxxx / .xxxx", nullptr, true},
      {"colour bomb: every plain piece of its colour, itself later", false, {2, 2}, kCB,
       {{{0, 0}, {kinds::kNormalPiece, 0}}, {{4, 4}, {kinds::kNormalPiece, 0}}, {{1, 3}, {kinds::kNormalPiece, 0}}},
       2.5, "....x / .x... / ..... / ..... / x....", nullptr, true},
      {"colour bomb: a row piece of its colour goes with it and fires", false, {2, 2}, kCB,
       {{{0, 0}, {kinds::kNormalPiece, 0}}, {{3, 1}, {kinds::kHorizontalPiece, 0}}},
       2.5, "..... / ..... / ..... / xxxxx / x....", nullptr, true},
      {"colour bomb: a six piece is never its colour", false, {2, 2}, kCB,
       {{{0, 0}, {kinds::kNormalPiece, 0}}, {{3, 1}, {kinds::kSpecialSix, 0}}},
       2.5, "..... / ..... / ..... / ..... / x....", nullptr, true},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::BoardRun run(speckit::plainLevel(5, 5, c.hexagon));
    GameManager& gm = run.gm();
    // One colour in play: the colour bomb's random colour is slot 0.
    gm.NumOfActiveType = 1;
    std::map<Pos, Placed> fixed = c.others;
    // Colour bombs and six pieces have one look, slot 0.
    fixed[c.at] = {c.kind, c.kind == kCB || c.kind == kinds::kSpecialSix ? 0 : 1};
    speckit::layOut(run, fixed);
    run.cell(c.at[0], c.at[1]).destroyBox();
    run.h().advance(0.02);
    double elapsed = 0.02;
    if (c.heldAt012) {
      run.h().advance(0.1);
      elapsed += 0.1;
      EXPECT_EQ(speckit::held(gm), std::string(c.heldAt012)) << "held";
    }
    if (c.lookAt > elapsed) run.h().advance(c.lookAt - elapsed);
    EXPECT_EQ(speckit::emptied(gm), std::string(c.emptied));
    EXPECT_EQ(static_cast<bool>(SpecialFive::BoardShouldNotStable), c.sequence) << "a colour-bomb sequence";
  }
}

// A colour bomb's clear removes the bomb itself last, delay seconds after its colour went.
TEST(Powers, AColourBombLeavesTwoSecondsAfterItsColourAndHoldsTheSettleMeanwhile) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  GameManager& gm = run.gm();
  gm.NumOfActiveType = 1;
  speckit::layOut(run, {{{2, 2}, {kCB, 0}}, {{0, 0}, {kinds::kNormalPiece, 0}}});
  run.cell(2, 2).destroyBox();
  EXPECT_TRUE(SpecialFive::BoardShouldNotStable);
  run.h().advance(2.2);
  EXPECT_FALSE(run.cell(0, 0).isFilled()) << "its colour went";
  EXPECT_TRUE(run.cell(2, 2).isFilled()) << "the bomb stays a little";
  run.h().advance(0.5);
  EXPECT_FALSE(SpecialFive::BoardShouldNotStable) << "0.5 s after the colour went";
  run.h().advance(1.6);
  EXPECT_FALSE(run.cell(2, 2).isFilled());
}

namespace {

struct PairCase {
  const char* name;
  bool hexagon;
  Pos a;  // dragged
  Placed pa;
  Pos b;  // partner
  Placed pb;
  std::vector<Pos> colourPieces;  // plain pieces of slot 0 besides the pair
  double seconds;
  const char* emptied;
  int counter;          // combination entry of matchPowerupCount raised, -1 none
  int convertsTo = -1;  // the kind the colour pieces hold 1.2 s in, -1 not checked
  bool freeSwitch = false;
};

constexpr Placed H(int slot = 1) { return {kinds::kHorizontalPiece, slot}; }
constexpr Placed V(int slot = 1) { return {kinds::kVerticalPiece, slot}; }
constexpr Placed Bomb(int slot = 1) { return {kinds::kBombPiece, slot}; }
constexpr Placed CB() { return {kinds::kSpecialFive, 0}; }
constexpr Placed Six() { return {kinds::kSpecialSix, 0}; }
constexpr Placed Plain(int slot) { return {kinds::kNormalPiece, slot}; }
constexpr Placed Blocker() { return {kinds::kBlockerPiece, 0}; }
constexpr Placed Treasure() { return {kinds::kTreasurePiece, 0}; }

}  // namespace

// Every swapped pair: what it clears, which counter it raises and what the colour's pieces become. A pair
// that is no combination is an ordinary swap, which here makes no line and turns back.
TEST(Combinations, EveryPairClearsItsCellsAndCountsItsCombination) {
  const std::vector<Pos> twoColour = {{0, 4}, {4, 3}};
  const char* none = "..... / ..... / ..... / ..... / .....";
  const char* all = "xxxxx / xxxxx / xxxxx / xxxxx / xxxxx";
  const PairCase cases[] = {
      {"row + row: a cross on the partner", false, {1, 2}, H(), {2, 2}, H(2), {}, 0.5,
       "..x.. / ..x.. / xxxxx / ..x.. / ..x..", 4},
      {"column dragged onto row: the same cross", false, {1, 2}, V(), {2, 2}, H(2), {}, 0.5,
       "..x.. / ..x.. / xxxxx / ..x.. / ..x..", 4},
      {"column + column", false, {2, 1}, V(), {2, 2}, V(2), {}, 0.5, "..x.. / ..x.. / xxxxx / ..x.. / ..x..", 4},
      {"row + row on a hexagon: both diagonals and the column", true, {2, 1}, H(), {2, 2}, H(2), {}, 0.5,
       "..x.. / xxxxx / .xxx. / x.x.x / ..x..", 4},
      {"bomb + row: three rows and three columns", false, {1, 2}, Bomb(), {2, 2}, H(2), {}, 0.8,
       ".xxx. / xxxxx / xxxxx / xxxxx / .xxx.", 5},
      {"row dragged onto bomb: the bomb answers", false, {1, 2}, H(), {2, 2}, Bomb(2), {}, 0.8,
       ".xxx. / xxxxx / xxxxx / xxxxx / .xxx.", 5},
      {"bomb + column at the corner: only the lines that exist", false, {1, 0}, Bomb(), {0, 0}, V(2), {}, 0.8,
       "xx... / xx... / xx... / xxxxx / xxxxx", 5},
      {"bomb + bomb: two blasts, two more 2 s later", false, {1, 2}, Bomb(), {2, 2}, Bomb(2), {}, 3.0,
       "..... / xxxx. / xxxx. / xxxx. / .....", 6},
      {"colour bomb + plain: the partner's colour", false, {2, 1}, CB(), {2, 2}, Plain(0), {{0, 4}, {4, 0}, {4, 3}},
       4.0, "x.... / ....x / ..x.. / ..x.. / ....x", -1},
      {"colour bomb + row: the colour becomes rows", false, {2, 1}, CB(), {2, 2}, H(0), twoColour, 6.0,
       "xxxxx / xxxxx / ..x.. / xxxxx / .....", 7, kinds::kHorizontalPiece},
      {"colour bomb + column: the colour becomes columns", false, {2, 1}, CB(), {2, 2}, V(0), twoColour, 6.0,
       "x.x.x / x.x.x / x.x.x / x.x.x / x.x.x", 8, kinds::kVerticalPiece},
      {"colour bomb + bomb: the colour becomes bombs", false, {2, 1}, CB(), {2, 2}, Bomb(0), {{0, 4}, {4, 0}}, 6.0,
       "xx... / xx... / .xxx. / .xxxx / .xxxx", 9, kinds::kBombPiece},
      {"bomb dragged onto a colour bomb: handed to the colour bomb, uncounted", false, {2, 1}, Bomb(0), {2, 2}, CB(),
       {{0, 4}, {4, 0}}, 6.0, "xx... / xxxx. / .xxx. / .xxxx / ...xx", -1, kinds::kBombPiece},
      {"two colour bombs: the whole board", false, {2, 1}, CB(), {2, 2}, CB(), {}, 0.5, all, 10},
      {"six + plain: the whole board", false, {2, 1}, Six(), {2, 2}, Plain(1), {}, 0.5, all, -1},
      {"plain dragged onto six", false, {2, 1}, Plain(1), {2, 2}, Six(), {}, 0.5, all, -1},
      {"six + row: the six answers first", false, {2, 1}, Six(), {2, 2}, H(), {}, 0.5, all, -1},
      {"six + an indestructible piece: no combination", false, {2, 1}, Six(), {2, 2}, Treasure(), {}, 0.8, none, -1},
      {"colour bomb + blocker: no combination", false, {2, 1}, CB(), {2, 2}, Blocker(), {}, 0.8, none, -1},
      {"row + plain: no combination", false, {2, 1}, H(), {2, 2}, Plain(1), {}, 0.8, none, -1},
      {"row + row with the free switch armed: no combination", false, {1, 2}, H(), {2, 2}, H(2), {}, 0.8, none, -1,
       -1, true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::BoardRun run(speckit::plainLevel(5, 5, c.hexagon));
    GameManager& gm = run.gm();
    std::map<Pos, Placed> fixed = {{c.a, c.pa}, {c.b, c.pb}};
    for (const Pos& p : c.colourPieces) fixed[p] = Plain(0);
    speckit::layOut(run, fixed);
    if (c.freeSwitch) Extrapack_btns::selectedPowerIs = StoreManager::FREESWITCH;
    ComboPopUp::IsColorBombUsed = false;
    const bool combines = gm.specialToPosition(&run.cell(c.b[0], c.b[1]), &run.cell(c.a[0], c.a[1]));
    EXPECT_EQ(combines, c.counter >= 0 || std::string(c.emptied) != none) << "the move search's answer";
    EXPECT_EQ(GameManager::moves, 0) << "asking changes nothing";
    gm.draggedFromHere(c.a, c.b);
    EXPECT_EQ(GameManager::moves, combines ? 1 : 0) << "a combination is a move at once";
    if (c.convertsTo >= 0) {
      run.h().advance(1.2);
      for (const Pos& p : c.colourPieces) EXPECT_EQ(run.cell(p[0], p[1]).pd(), gm.pieceType(c.convertsTo));
    }
    run.h().advance(c.seconds - (c.convertsTo >= 0 ? 1.2 : 0));
    EXPECT_EQ(speckit::emptied(gm), std::string(c.emptied));
    // Entries 0 to 3 count the specials destroyed; the combinations count from 4.
    for (size_t i = 4; i < gm.matchPowerupCount.size(); ++i)
      EXPECT_EQ(gm.matchPowerupCount[i], static_cast<int>(i) == c.counter ? 1 : 0) << "counter " << i;
    if (c.pa.kind == kCB) {
      EXPECT_TRUE(ComboPopUp::IsColorBombUsed) << "a dragged colour bomb is always asked";
    }
    run.h().advance(3);
    EXPECT_FALSE(SpecialFive::BoardShouldNotStable) << "every sequence ended";
  }
}

// Two bombs swapped stay on the board, pulsing and out of reach, until their second blasts.
TEST(Combinations, TwoBombsStandUntouchableUntilTheirSecondBlast) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  GameManager& gm = run.gm();
  speckit::layOut(run, {{{1, 2}, Bomb()}, {{2, 2}, Bomb(2)}});
  gm.draggedFromHere({1, 2}, {2, 2});
  run.h().advance(1.5);
  ASSERT_TRUE(run.cell(1, 2).isFilled() && run.cell(2, 2).isFilled());
  EXPECT_EQ(run.cell(1, 2).pd(), gm.pieceType(kinds::kBombPiece));
  auto* tracker = run.cell(1, 2).piece()->thisPiece->getComponent<PieceTracker>();
  ASSERT_NE(tracker, nullptr);
  EXPECT_FALSE(tracker->enabled()) << "no touch reaches them";
  // The cells around them refill meanwhile; the second pair of blasts clears them again.
  run.cell(0, 2).piece()->resetMe(gm.pieceType(kinds::kNormalPiece), 3);
  run.h().advance(0.85);
  EXPECT_FALSE(run.cell(0, 2).isFilled()) << "blasted again at 2 s";
  EXPECT_FALSE(run.cell(1, 2).isFilled() || run.cell(2, 2).isFilled()) << "and the bombs gone 0.1 s later";
}

// Two colour-bomb clears that overlap: the board settles only once the second has ended.
TEST(Sequences, OverlappingColourBombSequencesHoldTheSettleUntilTheLastEnds) {
  speckit::RestingBoard board(6, 6);
  kit::BoardRun& run = board.run;
  GameManager& gm = run.gm();
  ASSERT_TRUE(BrixRelay::isStabled);
  run.cell(1, 1).piece()->resetMe(gm.pieceType(kCB), 0);
  run.cell(4, 4).piece()->resetMe(gm.pieceType(kCB), 0);
  run.cell(1, 1).destroyBox();
  run.h().advance(1.0);
  run.cell(4, 4).destroyBox();
  EXPECT_EQ(SpecialFive::BoardShouldNotStable.count(), 2);
  // The first clear ends about 2.6 s after it began (more with many pieces of its colour); the second a
  // second later.
  bool firstEnded = false;
  // The cascades may form and set off another colour bomb meanwhile: the settle waits for that one too.
  for (double t = 0; t < 10 && SpecialFive::BoardShouldNotStable; t += 0.02) {
    run.h().frames(1);
    if (SpecialFive::BoardShouldNotStable.count() == 1) firstEnded = true;
    if (SpecialFive::BoardShouldNotStable) {
      EXPECT_FALSE(BrixRelay::isStabled) << "no settle while one runs";
    }
  }
  EXPECT_TRUE(firstEnded);
  EXPECT_FALSE(SpecialFive::BoardShouldNotStable) << "the second ended too";
  bool settled = false;
  for (double t = 0; t < 10 && !settled; t += 0.02) {
    run.h().frames(1);
    settled = BrixRelay::isStabled;
  }
  EXPECT_TRUE(settled) << "and then the board comes to rest\n" << BoardText::summary(gm) << BoardText::pieces(gm) << " count " << SpecialFive::BoardShouldNotStable.count();
}

namespace {

struct EntryCase {
  const char* name;
  Placed tapped;  // on [2, 2]
  std::vector<Pos> colourPieces;
  std::function<void(SpecialFive&, BombPiece&)> call;
  double seconds;
  const char* emptied;
  bool holdsSettle;
  int convertsTo = -1;  // the kind the colour pieces hold 1.2 s in, -1 not checked, kEitherLine a line kind
};

constexpr int kEitherLine = 100;

}  // namespace

// The colour bomb's booster entry points, as the booster code calls them for a tapped piece on [2, 2].
TEST(BoosterEntries, EachEntryClearsOrConvertsTheTappedColour) {
  const Pos t{2, 2};
  const std::vector<Pos> two = {{0, 4}, {4, 3}};
  const EntryCase cases[] = {
      {"colour clear from a plain piece", Plain(0), {{0, 4}, {4, 0}, {4, 3}},
       [&](SpecialFive& f, BombPiece&) { f.specialfive_powerup(t, t, 0, 0.5f, true); }, 4.0,
       "x.... / ....x / ..x.. / ..... / ....x", true},
      {"rows from a row piece: the tapped one goes without firing", H(0), two,
       [&](SpecialFive& f, BombPiece&) { f.specialfive_pell(t, t, 0, 0.5f, true, 0); }, 5.0,
       "xxxxx / xxxxx / ..x.. / ..... / .....", true, kinds::kHorizontalPiece},
      {"columns from a column piece", V(0), two,
       [&](SpecialFive& f, BombPiece&) { f.specialfive_pell(t, t, 0, 0.5f, true, 1); }, 5.0,
       "x...x / x...x / x.x.x / x...x / x...x", true, kinds::kVerticalPiece},
      {"bombs from a bomb, holding nothing", Bomb(0), {{0, 4}, {4, 0}},
       [&](SpecialFive& f, BombPiece&) { f.specialfive_pell_bomb(t, t, 0, 0.5f, true); }, 4.0,
       "xx... / xx... / ..x.. / ...xx / ...xx", false, kinds::kBombPiece},
      {"rows or columns, drawn per piece, from a colour bomb (the chocolate plus)", CB(), two,
       [&](SpecialFive& f, BombPiece&) { f.specialfive_pell(t, t, 0, 1.0f, true, 2); }, 5.0, nullptr, true,
       kEitherLine},
      {"the whole board from a colour bomb", CB(), {}, [&](SpecialFive& f, BombPiece&) { f.BlastFullBoard(t); }, 0.5,
       "xxxxx / xxxxx / xxxxx / xxxxx / xxxxx", false},
      {"bomb with colour bomb without a swap", Bomb(0), {{0, 4}, {4, 0}},
       [&](SpecialFive&, BombPiece& b) { b.PellBombFive({2, 1}, t); }, 5.0, "xx... / xx... / .xxx. / .xxxx / .xxxx",
       true, kinds::kBombPiece},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::BoardRun run(speckit::plainLevel(5, 5, false));
    GameManager& gm = run.gm();
    std::map<Pos, Placed> fixed = {{t, c.tapped}};
    for (const Pos& p : c.colourPieces) fixed[p] = Plain(0);
    // The bomb with colour bomb form takes the pair as it stands.
    if (c.tapped.kind == kinds::kBombPiece && c.holdsSettle) fixed[{2, 1}] = CB();
    speckit::layOut(run, fixed);
    auto* five = dynamic_cast<SpecialFive*>(gm.pieceType(kCB));
    auto* bomb = dynamic_cast<BombPiece*>(gm.pieceType(kinds::kBombPiece));
    ASSERT_TRUE(five && bomb);
    c.call(*five, *bomb);
    run.h().advance(0.1);
    EXPECT_EQ(static_cast<bool>(SpecialFive::BoardShouldNotStable), c.holdsSettle);
    double elapsed = 0.1;
    if (c.convertsTo >= 0) {
      run.h().advance(1.1);
      elapsed = 1.2;
      for (const Pos& p : c.colourPieces) {
        PieceDefinition* kind = run.cell(p[0], p[1]).pd();
        if (c.convertsTo == kEitherLine)
          EXPECT_TRUE(kind == gm.pieceType(kinds::kHorizontalPiece) || kind == gm.pieceType(kinds::kVerticalPiece));
        else
          EXPECT_EQ(kind, gm.pieceType(c.convertsTo));
      }
    }
    run.h().advance(c.seconds - elapsed);
    if (c.emptied) {
      EXPECT_EQ(speckit::emptied(gm), std::string(c.emptied));
    } else {
      EXPECT_FALSE(run.cell(t[0], t[1]).isFilled()) << "the tapped piece went, without its colour clear";
    }
    EXPECT_EQ(GameManager::moves, 0) << "a booster is no move";
    run.h().advance(3);
    EXPECT_FALSE(SpecialFive::BoardShouldNotStable);
  }
}

// The colour changer repaints the tapped colour piece by piece, keeping the kinds, and hands each cell to the
// match check 3 s after its repaint.
TEST(BoosterEntries, TheColourChangerRepaintsTheTappedColourOneByOne) {
  kit::BoardRun run(speckit::plainLevel(5, 5, false));
  GameManager& gm = run.gm();
  speckit::layOut(run, {{{2, 2}, Plain(0)}, {{0, 4}, Plain(0)}, {{4, 0}, Plain(0)}, {{1, 1}, H(0)}});
  ExtraPack::ColorPowerNumber = 5;
  auto* five = dynamic_cast<SpecialFive*>(gm.pieceType(kCB));
  ASSERT_NE(five, nullptr);
  five->colorChange_pellan({2, 2}, {2, 2}, 0, 2.0f, true);
  EXPECT_FALSE(SpecialFive::BoardShouldNotStable);
  run.h().advance(0.25);
  EXPECT_EQ(run.cell(2, 2).piece()->slotNum, 5) << "the tapped piece first";
  EXPECT_EQ(run.cell(4, 0).piece()->slotNum, 0) << "the others after their beams";
  run.h().advance(1.0);
  for (Pos p : {Pos{2, 2}, Pos{0, 4}, Pos{4, 0}}) {
    Board& c = run.cell(p[0], p[1]);
    EXPECT_EQ(c.piece()->slotNum, 5);
    EXPECT_EQ(c.pd(), gm.pieceType(kinds::kNormalPiece));
    EXPECT_EQ(c.piece()->thisPiece->name, gm.pieceType(kinds::kNormalPiece)->getSkin(5) + "(Clone)");
    if (p != Pos{2, 2}) {
      EXPECT_FALSE(c.isActive) << "not yet checked";
    }
  }
  EXPECT_TRUE(run.cell(2, 2).isActive) << "the tapped cell is checked at once";
  // A row piece of the colour is repainted as well and stays a row piece, in its new colour's look.
  EXPECT_EQ(run.cell(1, 1).piece()->slotNum, 5);
  EXPECT_EQ(run.cell(1, 1).pd(), gm.pieceType(kinds::kHorizontalPiece));
  EXPECT_EQ(run.cell(1, 1).piece()->thisPiece->name, gm.pieceType(kinds::kHorizontalPiece)->getSkin(5) + "(Clone)");
  run.h().advance(3.2);
  EXPECT_TRUE(run.cell(0, 4).isActive && run.cell(4, 0).isActive);
}
