// Special pieces formed by runs: each shape makes its kind at the root once the 0.25 s slide ends.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/SpecialsKit.h"
#include "board/BrixRelay.h"
#include "kinds/KindsTable.h"

namespace {

// Colours per cell, rows top first; colour c is slot c - 1.
void paint(kit::BoardRun& run, const std::string& colours) {
  const auto rows = kit::rowsOf(colours);
  const int h = static_cast<int>(rows.size());
  // Row 0 of the text is the top of the board, so it goes to y = h - 1 - r: with six rows, the
  // first fills y = 5 and the last y = 0. Subtracting '1' turns a digit into its slot, so '1'
  // paints slot 0 and '4' slot 3.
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
  // In each map the 1s draw the shape, and the root is its bottom-left cell. In "vertical four"
  // they fill x = 0 from y = 3 down to y = 0. A run of four makes the piece named for the other
  // direction, a column giving kHorizontalPiece and a row kVerticalPiece, and a sixth cell changes
  // nothing against five.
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
    // The colours were painted straight onto the cells, with no move made, so the cells are
    // flagged active by hand before the single call to boardChecker.
    gm.forEachCell([](Board& b) { b.isActive = true; });
    gm.boardChecker();
    run.h().advance(0.3);
    Board& root = run.cell(s.root[0], s.root[1]);
    // A failed ASSERT leaves the whole test, so later shapes would not run, while a failed EXPECT
    // goes on to the next shape; the trace above says which one failed.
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
  // Read before any time passes: the flag has to drop within destroyBox itself, not in some later
  // frame.
  EXPECT_FALSE(BrixRelay::isStabled) << "a hole: not at rest";
  run.h().advance(3);
  EXPECT_TRUE(cell.isFilled()) << "gravity filled it";
  EXPECT_TRUE(BrixRelay::isStabled) << "and the board came to rest again";
}

namespace {

// A run drawn as walks from a start cell: each step follows one neighbour link.
struct Walk {
  // A leg of n steps adds n cells to the one it starts from, so {Right, 2} from (0, 5) covers (0,
  // 5) to (2, 5). A further leg would go on from where the last one ended.
  speckit::Pos from;
  std::vector<std::pair<BoardDirection, int>> legs;  // direction, cells along it
};

// Walks may cross: cells are collected in a map keyed by position, so a shared cell counts once.
struct WalkShape {
  const char* name;
  bool hexagon;
  std::vector<Walk> walks;
  speckit::Pos root;
  int kind;
};

}  // namespace

TEST(Forming, ShapesOnSquareAndHexagonBoardsMakeOneSpecialAtTheRoot) {
  using D = BoardDirection;
  // The root is not always where a walk starts or where arms meet. The T with the five-long bar
  // crosses at (2, 3), yet its colour bomb is due at (0, 3), the bar's left end. The diagonal
  // rising left is walked from (4, 0), but its special belongs at the far end, (1, 2).
  const WalkShape shapes[] = {
      {"square T", false, {{{0, 5}, {{D::Right, 2}}}, {{1, 5}, {{D::Bottom, 2}}}}, {1, 5}, kinds::kBombPiece},
      {"square plus", false, {{{1, 2}, {{D::Right, 2}}}, {{2, 1}, {{D::Top, 2}}}}, {2, 2}, kinds::kBombPiece},
      {"square L with a four-long arm", false, {{{0, 0}, {{D::Right, 3}}}, {{0, 0}, {{D::Top, 2}}}}, {0, 0},
       kinds::kBombPiece},
      {"square T with a five-long bar: the colour bomb asks first", false,
       {{{0, 3}, {{D::Right, 4}}}, {{2, 3}, {{D::Bottom, 2}}}}, {0, 3}, kinds::kSpecialFive},
      {"square column of six", false, {{{3, 0}, {{D::Top, 5}}}}, {3, 0}, kinds::kSpecialFive},
      {"hexagon column of four", true, {{{1, 1}, {{D::Top, 3}}}}, {1, 1}, kinds::kHorizontalPiece},
      {"hexagon diagonal of four, rising right", true, {{{0, 1}, {{D::TopRight, 3}}}}, {0, 1}, kinds::kVerticalPiece},
      {"hexagon diagonal of four, rising left", true, {{{4, 0}, {{D::TopLeft, 3}}}}, {1, 2}, kinds::kVerticalPiece},
      {"hexagon column and diagonal from one corner", true, {{{2, 2}, {{D::Top, 2}}}, {{2, 2}, {{D::TopRight, 2}}}},
       {2, 2}, kinds::kBombPiece},
      {"hexagon two diagonals crossing", true,
       {{{1, 2}, {{D::TopRight, 1}}}, {{2, 2}, {{D::TopRight, 1}}}, {{1, 3}, {{D::BottomRight, 2}}}}, {2, 2},
       kinds::kBombPiece},
      {"hexagon diagonal of five", true, {{{0, 1}, {{D::TopRight, 4}}}}, {0, 1}, kinds::kSpecialFive},
      {"hexagon column of six", true, {{{1, 0}, {{D::Top, 5}}}}, {1, 0}, kinds::kSpecialFive},
  };
  for (const WalkShape& s : shapes) {
    SCOPED_TRACE(s.name);
    kit::BoardRun run(speckit::plainLevel(6, 6, s.hexagon));
    GameManager& gm = run.gm();
    std::map<speckit::Pos, speckit::Placed> fixed;
    for (const Walk& w : s.walks) {
      Board* c = &run.cell(w.from[0], w.from[1]);
      // Slot 0 is kept for the shape: layOut gives the other cells slots from 1 to 6, so no
      // neighbour can lengthen the shape or start a run of its own.
      fixed[c->arrayRef] = {kinds::kNormalPiece, 0};
      for (auto [d, n] : w.legs)
        for (int i = 0; i < n; ++i) {
          c = c->boardEnumToReference(d);
          // A step off the board gives a null link, which the next line would dereference.
          ASSERT_NE(c, nullptr);
          fixed[c->arrayRef] = {kinds::kNormalPiece, 0};
        }
    }
    speckit::layOut(run, fixed);
    // layOut leaves the cells inactive, so this has to come after it.
    gm.forEachCell([](Board& b) { b.isActive = true; });
    gm.boardChecker();
    run.h().advance(0.3);
    Board& root = run.cell(s.root[0], s.root[1]);
    ASSERT_TRUE(root.isFilled());
    EXPECT_EQ(root.pd(), gm.pieceType(s.kind));
    int specials = 0, left = 0;
    gm.forEachCell([&](Board& b) {
      specials += b.isFilled() && b.pd() != gm.pieceType(kinds::kNormalPiece);
      // Any filled cell of the shape other than the root counts as left, whatever piece it holds,
      // so the cleared cells must still be empty at 0.3 s.
      left += b.isFilled() && fixed.count(b.arrayRef) && &b != &root;
    });
    EXPECT_EQ(specials, 1) << "one special for the shape";
    EXPECT_EQ(left, 0) << "the rest of the shape was cleared";
  }
}
