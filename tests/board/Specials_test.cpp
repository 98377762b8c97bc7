// Special pieces formed by runs: each shape makes its kind at the root once the 0.25 s slide ends.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/BrixRelay.h"
#include "kinds/KindsTable.h"

namespace {

// Colours per cell, rows top first; colour c is slot c - 1.
void paint(kit::BoardRun& run, const std::string& colours) {
  const auto rows = kit::rowsOf(colours);
  const int h = static_cast<int>(rows.size());
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x)
      run.cell(x, h - 1 - r)
          .piece()
          ->resetMe(run.gm().pieceType(kinds::kNormalPiece), rows[static_cast<size_t>(r)][static_cast<size_t>(x)] - '1');
}

struct Shape {
  const char* name;
  const char* colours;  // 6 x 6
  std::array<int, 2> root;
  int kind;
};

}  // namespace

TEST(Forming, EachShapeOnASquareBoardMakesItsKindAtTheRoot) {
  const Shape shapes[] = {
      {"vertical four", "234234 / 342342 / 123423 / 142342 / 134234 / 123423", {0, 0}, kinds::kHorizontalPiece},
      {"horizontal four", "234234 / 342342 / 423423 / 234342 / 342234 / 111123", {0, 0}, kinds::kVerticalPiece},
      {"L of threes", "234234 / 342342 / 423423 / 134342 / 142234 / 111423", {0, 0}, kinds::kBombPiece},
      {"five in a row", "234234 / 342342 / 423423 / 234342 / 342234 / 111113", {0, 0}, kinds::kSpecialFive},
      {"six in a row", "234234 / 342342 / 423423 / 234342 / 342234 / 111111", {0, 0}, kinds::kSpecialFive},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    kit::Level lv;
    lv.panels = "000000 / 000000 / 000000 / 000000 / 000000 / 000000";
    lv.attrs = {{"preMatch", "0"}};
    kit::BoardRun run(lv);
    GameManager& gm = run.gm();
    paint(run, s.colours);
    gm.forEachCell([](Board& b) { b.isActive = true; });
    gm.boardChecker();
    run.h().advance(0.3);
    Board& root = run.cell(s.root[0], s.root[1]);
    ASSERT_TRUE(root.isFilled());
    EXPECT_EQ(root.pd(), gm.pieceType(s.kind));
  }
}

// A power's later blast takes pieces from a board already at rest: until gravity fills the holes the board
// is not at rest again, so no level ends on a board with holes.
TEST(Settling, APieceTakenFromABoardAtRestHoldsTheRestUntilTheHoleIsFilled) {
  kit::Level lv;
  lv.panels = "000000 / 000000 / 000000 / 000000 / 000000 / 000000";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  gm.startRoutine(gm.BoardCheckStart(0.1f));
  run.h().advance(3);
  ASSERT_TRUE(BrixRelay::isStabled);
  Board& cell = run.cell(2, 2);
  cell.destroyBox();
  ASSERT_FALSE(cell.isFilled());
  EXPECT_FALSE(BrixRelay::isStabled) << "a hole: not at rest";
  run.h().advance(3);
  EXPECT_TRUE(cell.isFilled()) << "gravity filled it";
  EXPECT_TRUE(BrixRelay::isStabled) << "and the board came to rest again";
}
