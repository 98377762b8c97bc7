// Line pieces and bombs match by the colour they formed in: a run of three that holds one takes it, and
// taking it sets its power off. Colour bombs have no colour and never join a run.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/SpecialsKit.h"
#include "kinds/KindsTable.h"

using speckit::Placed;
using speckit::Pos;

namespace {

constexpr int kBlue = 0;
constexpr int kN = kinds::kNormalPiece;

struct RunCase {
  const char* name;
  std::map<Pos, Placed> run;  // the run of one colour; every other cell plain and free of runs
  const char* emptied;        // 6 x 6, rows top first
};

}  // namespace

TEST(ColourSpecials, ARunHoldingASpecialOfItsColourTakesItAndItsPowerFires) {
  const RunCase cases[] = {
      {"row piece in the middle of a row of three",
       {{{1, 2}, {kN, kBlue}}, {{2, 2}, {kinds::kHorizontalPiece, kBlue}}, {{3, 2}, {kN, kBlue}}},
       "...... / ...... / ...... / xxxxxx / ...... / ......"},
      {"column piece at the top of a column of three",
       {{{0, 1}, {kN, kBlue}}, {{0, 2}, {kN, kBlue}}, {{0, 3}, {kinds::kVerticalPiece, kBlue}}},
       "x..... / x..... / x..... / x..... / x..... / x....."},
      {"bomb at the end of a row of three",
       {{{2, 0}, {kN, kBlue}}, {{3, 0}, {kN, kBlue}}, {{4, 0}, {kinds::kBombPiece, kBlue}}},
       "...... / ...... / ...... / ...... / ...xxx / ..xxxx"},
      {"two line pieces in one run both fire",
       {{{1, 4}, {kinds::kHorizontalPiece, kBlue}}, {{2, 4}, {kN, kBlue}}, {{3, 4}, {kinds::kVerticalPiece, kBlue}}},
       "...x.. / xxxxxx / ...x.. / ...x.. / ...x.. / ...x.."},
      {"a colour bomb between two of a colour makes no run",
       {{{1, 2}, {kN, kBlue}}, {{2, 2}, {kinds::kSpecialFive, kBlue}}, {{3, 2}, {kN, kBlue}}},
       "...... / ...... / ...... / ...... / ...... / ......"},
      {"a row piece of another colour breaks the run",
       {{{1, 2}, {kN, kBlue}}, {{2, 2}, {kinds::kHorizontalPiece, 3}}, {{3, 2}, {kN, kBlue}}},
       "...... / ...... / ...... / ...... / ...... / ......"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::BoardRun run(speckit::plainLevel(6, 6, false));
    GameManager& gm = run.gm();
    speckit::layOut(run, c.run);
    gm.forEachCell([](Board& b) { b.isActive = true; });
    gm.boardChecker();
    run.h().advance(0.5);
    EXPECT_EQ(speckit::emptied(gm), std::string(c.emptied));
  }
}

// On a board at rest, the swap that lines up a colour, a line piece of that colour and the colour again
// stands, and the line piece's row goes.
TEST(ColourSpecials, ASwapThatLinesUpALinePieceWithItsColourStandsAndFiresIt) {
  kit::Level lv;
  lv.panels = "000000 / 000000 / 000000 / 000000 / 000000 / 000000";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  gm.startRoutine(gm.BoardCheckStart(0.1f));
  run.h().advance(3);
  ASSERT_TRUE(BrixRelay::isStabled);
  // Row 2: blue, blue row piece, (another colour), with a blue above the gap.
  speckit::layOut(run, {{{0, 2}, {kN, kBlue}}, {{1, 2}, {kinds::kHorizontalPiece, kBlue}}, {{2, 3}, {kN, kBlue}}});
  ASSERT_NE(run.cell(2, 2).piece()->slotNum, kBlue);
  const int moves = GameManager::moves;
  const float score = GameManager::score;
  gm.draggedFromHere({2, 3}, {2, 2});
  // Row 2 is emptied at once by the row piece's power, before the refill comes.
  bool rowCleared = false;
  for (int i = 0; i < 60 && !rowCleared; ++i) {
    run.h().advance(0.02);
    rowCleared = true;
    for (int x = 0; x < 6; ++x) rowCleared = rowCleared && !run.cell(x, 2).isFilled();
  }
  EXPECT_TRUE(rowCleared) << speckit::emptied(gm);
  for (int i = 0; i < 300 && !BrixRelay::isStabled; ++i) run.h().advance(0.1);
  EXPECT_EQ(GameManager::moves, moves + 1) << "the swap stood";
  // Three matched and the row's other three swept: more than a plain run of three scores.
  EXPECT_GT(GameManager::score - score, 3 * 2 * 10);
  EXPECT_TRUE(BrixRelay::isStabled);
}
