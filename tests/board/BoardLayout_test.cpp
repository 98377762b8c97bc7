// The starting board: panels, level pieces, colours and the re-roll of starting runs.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/BoardLayout.h"
#include "kinds/BasicPanel.h"
#include "kinds/ChocolatePanel.h"
#include "kinds/ColorBlockerOne.h"
#include "kinds/EmptyPanel.h"
#include "kinds/FrostPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"

using Pos = std::array<int, 2>;

namespace {

// Also true for classes derived from Kind, and false for null. As a plain function it can stand in
// a table of expectations as a pointer.
template <class Kind>
bool is(PanelDefinition* k) {
  return dynamic_cast<Kind*>(k) != nullptr;
}

// The layout sits on the same game object as the manager; the reference belongs to that board and
// must not outlive it.
BoardLayout& layoutOf(GameManager& gm) { return *gm.gameObject()->getComponent<BoardLayout>(); }

// Every run of three matchable pieces of one colour on the board, as text.
std::string startingRuns(GameManager& gm) {
  // One direction per axis is enough, since each cell is tried as the start; adding the opposite
  // ones would report each run twice. A square board has two axes, a hexagon board three.
  std::vector<BoardDirection> axes = {BoardDirection::Top};
  if (gm.boardType == BoardType::Square) axes.push_back(BoardDirection::Right);
  if (gm.boardType == BoardType::Hexagon) axes.insert(axes.end(), {BoardDirection::TopLeft, BoardDirection::TopRight});
  std::string found;
  gm.forEachCell([&](Board& c) {
    // Checked before piece() is used below, as a cell that can't be matched may hold no piece.
    if (!c.canBeMatched()) return;
    for (BoardDirection d : axes) {
      // Null past the edge of the board. A run of four is reported twice, from its first and its
      // second cell.
      Board* b1 = c.getBoardFromDirection(d, 1);
      Board* b2 = c.getBoardFromDirection(d, 2);
      const int colour = c.piece()->slotNum;
      if (b1 && b2 && b1->canBeMatched() && b2->canBeMatched() && b1->piece()->slotNum == colour &&
          b2->piece()->slotNum == colour)
        found += "run from " + std::to_string(c.arrayRef[0]) + "," + std::to_string(c.arrayRef[1]) + " along " +
                 std::to_string(static_cast<int>(d)) + "\n";
    }
  });
  // Empty when there is no run, so a test compares with "" and a failure prints where the runs
  // are.
  return found;
}

// A board of basic panels only: plain(3, 2) gives "000/000". The kit's default of three rows is
// cleared first, or the new rows would be joined to it.
kit::Level plain(int w, int h) {
  kit::Level lv;
  lv.panels.clear();
  for (int r = 0; r < h; ++r) lv.panels += (r ? "/" : "") + std::string(static_cast<size_t>(w), '0');
  return lv;
}

}  // namespace

// One cell of each panel kind, with strengths that show the rule: a panel's durability is its
// strength less one, so 3 on the locked panel gives 2 and 7 on the bottom left cell gives 6.
TEST(BoardLayout, SquareBoardTakesItsPanelsPiecesAndDurabilities) {
  kit::Level lv;
  lv.panels = "0 2 3 / 4 1 5 / 0 a g";
  lv.strengths = "1 2 3 / 2 1 1 / 7 1 2";
  lv.pieces = "0 0 0 / 0 0 0 / 4 0 8";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  ASSERT_EQ(gm.boardWidth, 3);
  ASSERT_EQ(gm.boardHeight, 3);
  struct Expect {
    Pos cell;
    // Points to an instance of is<>, so each row of the table carries its own type check.
    bool (*kind)(PanelDefinition*);
    int durability;
    bool filled;
  };
  // The top row of the text is y = 2. Obstacles that fill their cell keep no piece; a hole loses its piece.
  const std::vector<Expect> cells = {
      {{0, 2}, is<BasicPanel>, 0, true},      {{1, 2}, is<FrostPanel>, 1, true},
      {{2, 2}, is<LockedPanel>, 2, true},     {{0, 1}, is<RockPanel>, 1, false},
      {{1, 1}, is<EmptyPanel>, 0, false},     {{2, 1}, is<ShadedPanel>, 0, true},
      {{0, 0}, is<BasicPanel>, 6, true},      {{1, 0}, is<ColorBlockerOne>, 0, false},
      {{2, 0}, is<ChocolatePanel>, 1, false},
  };
  for (const Expect& e : cells) {
    SCOPED_TRACE(std::to_string(e.cell[0]) + "," + std::to_string(e.cell[1]));
    Board& c = run.cell(e.cell[0], e.cell[1]);
    // Fatal, because the lines below read through the panel.
    ASSERT_TRUE(c.panel);
    EXPECT_TRUE(e.kind(c.panel->pnd.get()));
    EXPECT_EQ(c.panel->durability, e.durability);
    EXPECT_EQ(c.isFilled(), e.filled);
  }
  // Piece code 4 with strength 7: a colour bomb, its cell's panel of durability 6. The timer bomb on a
  // chocolate cell is not placed: chocolate keeps no piece.
  EXPECT_EQ(run.cell(0, 0).pd(), gm.pieceType(kinds::kSpecialFive));
  EXPECT_EQ(run.cell(0, 0).piece()->slotNum, 0);
  // A piece the level places marks its cell as fixed, even with the level's colours switched off.
  EXPECT_TRUE(layoutOf(gm).isManual[0][0]);
  EXPECT_EQ(gm.BombTimer[2][0], 0);
}

// Level number 8 makes the board a hexagon one. Rows are still written top first, so the last row
// of each string is y = 0.
TEST(BoardLayout, HexagonBoardTakesItsPanelsAndPieces) {
  kit::Level lv;
  lv.number = 8;
  lv.panels = "0 0 0 0 / 0 1 0 0 / 0 0 2 0";
  lv.strengths = "1 1 1 1 / 1 1 1 1 / 5 1 3 1";
  lv.pieces = "0 0 0 0 / 0 0 0 1 / 8 0 0 0";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  ASSERT_EQ(gm.boardType, BoardType::Hexagon);
  EXPECT_TRUE(is<EmptyPanel>(run.cell(1, 1).panel->pnd.get()));
  EXPECT_TRUE(is<FrostPanel>(run.cell(2, 0).panel->pnd.get()));
  // Strength 3 less one, as on a square board.
  EXPECT_EQ(run.cell(2, 0).panel->durability, 2);
  EXPECT_EQ(run.cell(3, 1).pd(), gm.pieceType(kinds::kHorizontalPiece));
  // A timer bomb placed by the level starts from the cell's strength.
  EXPECT_EQ(run.cell(0, 0).pd(), gm.pieceType(kinds::kTimerBombPiece));
  // The timer takes the strength as it is, 5, not less one as a durability does.
  EXPECT_EQ(gm.BombTimer[0][0], 5);
}

TEST(BoardLayout, LevelColoursWithAndWithoutHelp) {
  {
    kit::Level lv;
    lv.panels = "000 / 000";
    // Colour digits count from 1 and slots from 0: the 1 becomes slot 0 and the 3 slot 2. A 0
    // leaves the cell to the board, so it isn't marked as fixed.
    lv.colours = "103 / 000";
    // The re-roll is off, so that no colour checked here can be changed by it.
    lv.attrs = {{"showhelp", "2"}, {"preMatch", "0"}};
    kit::BoardRun run(lv);
    BoardLayout& layout = layoutOf(run.gm());
    EXPECT_EQ(run.cell(0, 1).piece()->slotNum, 0);
    EXPECT_EQ(run.cell(2, 1).piece()->slotNum, 2);
    EXPECT_TRUE(layout.isManual[0][1]);
    EXPECT_FALSE(layout.isManual[1][1]);
    EXPECT_TRUE(layout.isManual[2][1]);
  }
  // Without help the board object's own colour list applies, shifted by the board's random offset.
  kit::Level lv = plain(3, 2);
  lv.attrs = {{"preMatch", "0"}};
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  BoardLayout& layout = layoutOf(gm);
  // Kept to show that a 0 in the list leaves the piece of its cell alone.
  const int before = run.cell(1, 1).piece()->slotNum;
  // Set after the board was built, so the pieces have to be set up again by hand. The list runs
  // along the top row first.
  layout.colorArray = {1, 0, 3, 0, 0, 0};
  layout.setupGamePieces();
  const int n = gm.NumOfActiveType;
  // The offset is unknown, so only the distance between the two colours is checked. With 4 colours
  // and an offset of 3, slots 0 and 2 become 3 and 1: (1 - 3 + 4) % 4 is 2. Adding n keeps the
  // remainder from going negative.
  EXPECT_EQ((run.cell(2, 1).piece()->slotNum - run.cell(0, 1).piece()->slotNum + n) % n, 2 % n);
  EXPECT_EQ(run.cell(1, 1).piece()->slotNum, before);
  EXPECT_TRUE(layout.isManual[0][1]);
  EXPECT_FALSE(layout.isManual[1][1]);
}

// Checks which of three cells is replaced: the far end first, then the middle, then the checked
// cell. A cell is passed over when its panel keeps no piece and, in the second pass only, when the
// level fixed it. The checked cell is the last resort and is re-rolled even if fixed.
TEST(BoardLayout, RerollPicksTheFarEndTheMiddleOrTheCellItself) {
  struct Case {
    std::string name;
    int level;  // 8: a hexagon board
    std::string panels;
    std::vector<Pos> run;  // three cells of one colour, the checked cell first
    bool secondPass;
    std::vector<Pos> manual;  // cells the level set (second pass)
    Pos rerolled;
  };
  // Panel rows are written top first: in "000/100/000/000" the 1 is at (0, 2), the far end of the
  // column run, so the middle cell (0, 1) is replaced.
  const std::vector<Case> cases = {
      {"column: the third cell", 1, "000/000/000/000", {{0, 0}, {0, 1}, {0, 2}}, false, {}, {0, 2}},
      {"row: the third cell", 1, "000/000/000/000", {{0, 0}, {1, 0}, {2, 0}}, false, {}, {2, 0}},
      {"far cells keep no piece: the cell itself", 1, "000/100/100/000", {{0, 0}, {0, 1}, {0, 2}}, false, {}, {0, 0}},
      {"far end keeps none: the middle", 1, "000/100/000/000", {{0, 0}, {0, 1}, {0, 2}}, false, {}, {0, 1}},
      {"second pass honours fixed cells",
       1,
       "000/000/000/000",
       {{0, 0}, {0, 1}, {0, 2}},
       true,
       {{0, 0}, {0, 1}, {0, 2}},
       {0, 0}},
      {"first pass ignores fixed cells",
       1,
       "000/000/000/000",
       {{0, 0}, {0, 1}, {0, 2}},
       false,
       {{0, 1}, {0, 2}},
       {0, 2}},
      {"hexagon: top-left line", 8, "0000/0000/0000/0000", {{2, 0}, {1, 1}, {0, 1}}, false, {}, {0, 1}},
      {"hexagon: top-right line", 8, "0000/0000/0000/0000", {{0, 0}, {1, 1}, {2, 1}}, false, {}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Level lv;
    lv.number = c.level;
    lv.panels = c.panels;
    // Building the board must not re-roll anything; the test makes the one call itself.
    lv.attrs = {{"preMatch", "0"}};
    kit::BoardRun run(lv);
    GameManager& gm = run.gm();
    // A board without runs (colours by diagonal), then the run under test.
    gm.forEachCell(
        [&](Board& b) { b.createObject(gm.pieceType(kinds::kNormalPiece), (b.arrayRef[0] * 2 + b.arrayRef[1]) % 4); });
    // Takes colour 3 off the whole board, so that afterwards only the three cells under test have
    // it.
    gm.forEachCell([&](Board& b) {
      if (b.piece()->slotNum == 3) b.piece()->slotNum = 1;
    });
    for (const Pos& p : c.run) run.cell(p[0], p[1]).piece()->slotNum = 3;
    BoardLayout& layout = layoutOf(gm);
    for (const Pos& p : c.manual) layout.isManual[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])] = true;
    // Pieces are compared by address: a re-roll puts a new piece in the cell, so a changed pointer
    // marks the cell it chose.
    std::map<Pos, GamePiece*> before;
    gm.forEachCell([&](Board& b) { before[b.arrayRef] = b.piece(); });
    const Pos at = c.run.front();
    // The first pass is the manager's method, the second the layout's. Both return true when they
    // re-rolled something, which is what makes a pass start over.
    EXPECT_TRUE(c.secondPass ? layout.findPrematches(at[0], at[1]) : gm.findPrematches(at[0], at[1]));
    gm.forEachCell([&](Board& b) {
      // Compares two truths, so it fails both when the expected cell kept its piece and when
      // another cell lost its own.
      EXPECT_EQ(before[b.arrayRef] != b.piece(), b.arrayRef == c.rerolled) << b.arrayRef[0] << "," << b.arrayRef[1];
    });
    EXPECT_EQ(run.cell(c.rerolled[0], c.rerolled[1]).pd(), gm.pieceType(kinds::kNormalPiece));
  }
}

// A check that re-rolls each time would restart the scan forever; the cap ends it. The return
// value is the number of checks made.
TEST(BoardLayout, ARerollPassStopsAfterTenThousandChecks) {
  int calls = 0;
  EXPECT_EQ(BoardLayout::rerollPass(9, 9, [&](int, int) { return ++calls > 0; }), 10000);
  EXPECT_EQ(calls, 10000);
  // One re-roll at the fifth check: the scan starts over and then passes every cell once.
  calls = 0;
  // Five checks up to the re-roll, then all six cells again, make 11. Index 5 is the sixth check,
  // the first one after the restart.
  std::vector<std::pair<int, int>> seen;
  EXPECT_EQ(BoardLayout::rerollPass(3, 2,
                                    [&](int x, int y) {
                                      seen.push_back({x, y});
                                      return ++calls == 5;
                                    }),
            5 + 6);
  EXPECT_EQ(seen[5], (std::pair<int, int>{0, 0}));
  EXPECT_EQ(seen[1], (std::pair<int, int>{0, 1}));  // x-major: up the column first
}

// The top row is three cells of slot 0, and the other two rows form no run. One level is built
// without and with the re-roll, to show that preMatch alone decides whether the run stays.
TEST(BoardLayout, PreMatchZeroKeepsStartingRunsAndOtherwiseNoneAreLeft) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.colours = "111 / 234 / 342";
  lv.attrs = {{"showhelp", "1"}, {"preMatch", "0"}};
  {
    kit::BoardRun run(lv);
    // The 3 is the number of BoardDirection::Right; the run is reported once, from its left end.
    EXPECT_EQ(startingRuns(run.gm()), "run from 0,2 along 3\n");
  }
  // With the re-roll, the second pass re-rolls the first cell of the run: the level fixed all three.
  lv.attrs = {{"showhelp", "1"}};
  kit::BoardRun run(lv);
  EXPECT_EQ(startingRuns(run.gm()), "");
  // Only the first cell changes; the other two keep the colour the level gave them, and the empty
  // result above shows that the new colour made no other run.
  EXPECT_NE(run.cell(0, 2).piece()->slotNum, 0);
  EXPECT_EQ(run.cell(1, 2).piece()->slotNum, 0);
  EXPECT_EQ(run.cell(2, 2).piece()->slotNum, 0);
}

TEST(BoardLayout, NoBuiltInLevelStartsWithARun) {
  std::vector<int> levels;
  for (int n = 1; n <= 30; ++n) levels.push_back(n);
  for (int n = 1001; n <= 1005; ++n) levels.push_back(n);
  for (uint64_t seed : {1u, 7u, 99u}) {
    // One engine serves all the levels of a seed, opened one after another, and the seed is given
    // only here. To repeat a failure, open the same levels in the same order.
    kit::BoardRun run(1, seed);
    for (int level : levels) {
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
      run.open(level);
      ASSERT_TRUE(TargetPopup::PregameValues);
      // On failure the pieces of the whole board are printed beside the runs.
      EXPECT_EQ(startingRuns(run.gm()), "") << BoardText::pieces(run.gm());
    }
  }
}

// Six colours are active and each cell holds a bomb, code 3. A slot picked at random must stay
// below the number of bomb skins, or it would have no picture; 36 cells and three seeds give many
// picks.
TEST(BoardLayout, SpecialLevelPiecesTakeASlotTheirSkinsCover) {
  kit::Level lv;
  lv.panels = "000000/000000/000000/000000/000000/000000";
  lv.pieces = "333333/333333/333333/333333/333333/333333";
  lv.attrs = {{"activeObj", "6"}};
  for (uint64_t seed : {1u, 2u, 3u}) {
    kit::BoardRun run(lv, seed);
    GameManager& gm = run.gm();
    // Signed, like slotNum, so that a negative slot isn't turned into a huge number by the
    // comparison.
    const int skins = static_cast<int>(gm.pieceType(kinds::kBombPiece)->skin.size());
    gm.forEachCell([&](Board& c) {
      ASSERT_EQ(c.pd(), gm.pieceType(kinds::kBombPiece));
      EXPECT_GE(c.piece()->slotNum, 0);
      EXPECT_LT(c.piece()->slotNum, skins);
      EXPECT_TRUE(c.piece()->thisPiece) << "every bomb has its visual";
    });
  }
}
