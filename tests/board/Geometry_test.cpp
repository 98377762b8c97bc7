// Where cells lie, who their neighbours are, how far apart they are and how visuals fit a cell.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardTestKit.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector3;
using Pos = std::array<int, 2>;

namespace {

// Joins the rows with " / " as the kit's panel text expects, so square(3, 2) gives "000 / 000".
kit::Level square(int w, int h) {
  kit::Level lv;
  lv.panels.clear();
  for (int r = 0; r < h; ++r) lv.panels += (r ? " / " : "") + std::string(static_cast<size_t>(w), '0');
  return lv;
}

// Level 8 is one of the hexagon levels.
kit::Level hexagon(int w, int h) {
  kit::Level lv = square(w, h);
  lv.number = 8;
  return lv;
}

// A missing link becomes nullopt, so a table can write {} for "no neighbour there" and a mismatch
// is reported as a position instead of a pointer.
std::optional<Pos> linked(Board& c, BoardDirection d) {
  Board* b = c.boardEnumToReference(d);
  if (!b) return std::nullopt;
  return b->arrayRef;
}

// The set drops the order, so lists built in different orders can be compared by the cells they
// hold.
std::set<Pos> positions(const BoardList& cells) {
  std::set<Pos> out;
  for (Board* b : cells) out.insert(b->arrayRef);
  return out;
}

// Counts the links that are set among the direction values 0 to 7, diagonals included, which is
// why it can exceed the number of listed neighbours.
int linkCount(Board& c) {
  int n = 0;
  for (int d = 0; d < 8; ++d) n += c.boardEnumToReference(static_cast<BoardDirection>(d)) != nullptr;
  return n;
}

}  // namespace

// Cells are 4 units apart and the middle of the board is the origin: on 9 columns, column 0 lies
// at (0 - 4) * 4 = -16 and column 8 at +16. Row 0 has the lowest y, so y grows upwards.
TEST(Geometry, SquareCellsAreCentredOnTheBoardObject) {
  kit::BoardRun run(square(9, 9));
  EXPECT_EQ(run.cell(0, 0).localPos, Vector3(-16, -16, 0));
  EXPECT_EQ(run.cell(4, 4).localPos, Vector3(0, 0, 0));
  EXPECT_EQ(run.cell(8, 0).localPos, Vector3(16, -16, 0));
  EXPECT_EQ(run.cell(4, 4).position, run.gm().transform()->transformPoint({0, 0, 0}));
}

// Columns stand 0.865 of a cell apart, closer than the cell height, since neighbouring hexagon
// columns interlock. With three columns, column 1 is the middle one and lies at x = 0.
TEST(Geometry, HexagonEvenColumnsStandHalfACellAboveOddOnes) {
  kit::BoardRun run(hexagon(3, 4));
  const float size = run.gm().size;
  for (int y = 0; y < 4; ++y) {
    EXPECT_FLOAT_EQ(run.cell(0, y).localPos.y - run.cell(1, y).localPos.y, 0.5f * size);
    EXPECT_FLOAT_EQ(run.cell(2, y).localPos.y, run.cell(0, y).localPos.y);
    EXPECT_FLOAT_EQ(run.cell(1, y).localPos.x - run.cell(0, y).localPos.x, 0.865f * size);
  }
  EXPECT_FLOAT_EQ(run.cell(1, 0).localPos.x, 0);
}

TEST(Geometry, NeighbourLinksAtEdgesAndInside) {
  using D = BoardDirection;
  // Here listed is the size of allNeighbourBoards and links the number of set directions. They
  // differ on squares, where diagonals are linked but not listed: an inner cell has 4 listed and 8
  // links. On hexagons both numbers agree, at most 6 in these cases.
  struct Case {
    bool hex;
    Pos cell;
    size_t listed;
    int links;
    std::vector<std::pair<D, std::optional<Pos>>> expect;
  };
  // The hexagon rows follow from odd columns standing half a cell lower. Cell (1,0) therefore has
  // nothing below it on either side, while (0,0) has (1,0) at its bottom right and (1,1) at its
  // top right. Right and Left stay unset there even though column 1 exists.
  const std::vector<Case> cases = {
      {false, {0, 0}, 2, 3, {{D::Top, Pos{0, 1}}, {D::Right, Pos{1, 0}}, {D::TopRight, Pos{1, 1}}, {D::Bottom, {}}}},
      {false, {2, 2}, 4, 8, {{D::BottomLeft, Pos{1, 1}}, {D::TopLeft, Pos{1, 3}}, {D::Left, Pos{1, 2}}}},
      {false, {4, 4}, 2, 3, {{D::Bottom, Pos{4, 3}}, {D::Left, Pos{3, 4}}, {D::BottomLeft, Pos{3, 3}}}},
      {true,
       {1, 0},
       3,
       3,
       {{D::BottomRight, {}}, {D::BottomLeft, {}}, {D::TopRight, Pos{2, 0}}, {D::TopLeft, Pos{0, 0}}}},
      {true, {0, 0}, 3, 3, {{D::BottomRight, Pos{1, 0}}, {D::TopRight, Pos{1, 1}}, {D::Right, {}}, {D::Left, {}}}},
      {true, {2, 2}, 6, 6, {{D::BottomRight, Pos{3, 2}}, {D::TopLeft, Pos{1, 3}}, {D::Top, Pos{2, 3}}}},
  };
  for (bool hex : {false, true}) {
    kit::BoardRun run(hex ? hexagon(5, 5) : square(5, 5));
    for (const Case& c : cases) {
      if (c.hex != hex) continue;
      SCOPED_TRACE((hex ? "hexagon " : "square ") + std::to_string(c.cell[0]) + "," + std::to_string(c.cell[1]));
      Board& b = run.cell(c.cell[0], c.cell[1]);
      EXPECT_EQ(b.allNeighbourBoards.size(), c.listed);
      EXPECT_EQ(linkCount(b), c.links);
      for (auto& [d, pos] : c.expect) EXPECT_EQ(linked(b, d), pos) << static_cast<int>(d);
    }
  }
}

// Steps 0 and 1 both give the direct neighbour. From (1,1) on four rows, two steps up reach (1,3)
// and a third would leave the board, so the result is null. The list form leaves out the starting
// cell and runs from the nearest outwards.
TEST(Geometry, WalkingAlongALink) {
  kit::BoardRun run(square(4, 4));
  Board& c = run.cell(1, 1);
  ASSERT_NE(c.getBoardFromDirection(BoardDirection::Top, 0), nullptr);
  EXPECT_EQ(c.getBoardFromDirection(BoardDirection::Top, 0), c.getBoardFromDirection(BoardDirection::Top, 1));
  EXPECT_EQ(c.getBoardFromDirection(BoardDirection::Top, 2)->arrayRef, (Pos{1, 3}));
  EXPECT_EQ(c.getBoardFromDirection(BoardDirection::Top, 3), nullptr);
  BoardList up = c.getAllBoardInDirection(BoardDirection::Top);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0]->arrayRef, (Pos{1, 2}));
  EXPECT_TRUE(run.cell(0, 0).getAllBoardInDirection(BoardDirection::Left).empty());
  EXPECT_TRUE(c.getAllBoardInDirection(BoardDirection::None).empty());
}

TEST(Geometry, DistancesAndRings) {
  {
    kit::BoardRun run(square(5, 5));
    GameManager& gm = run.gm();
    // On squares the distance is the larger of the two coordinate differences, so a diagonal step
    // counts as one: (4,0) to (0,4) is 4, not 8.
    EXPECT_EQ(gm.boardRadiusDistance(Pos{0, 0}, Pos{3, 1}), 3);
    EXPECT_EQ(gm.boardRadiusDistance(Pos{4, 0}, Pos{0, 4}), 4);
    // The two numbers are the nearest and the farthest distance, both included: 0 to 1 gives the
    // centre and its eight surrounding cells. A nearest distance above the farthest gives an empty
    // list.
    BoardList ring = gm.getBoardsFromDistance(Pos{2, 2}, 0, 1);
    ASSERT_EQ(ring.size(), 9u);
    EXPECT_EQ(ring[0]->arrayRef, (Pos{2, 2}));
    // Then the ring of distance 1, x-major.
    std::vector<Pos> order;
    for (size_t i = 1; i < ring.size(); ++i) order.push_back(ring[i]->arrayRef);
    EXPECT_EQ(order, (std::vector<Pos>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
    EXPECT_TRUE(gm.getBoardsFromDistance(Pos{2, 2}, 2, 1).empty());
  }
  kit::BoardRun run(hexagon(5, 5));
  GameManager& gm = run.gm();
  EXPECT_EQ(positions(gm.getBoardsFromDistance(Pos{1, 1}, 1)),
            (std::set<Pos>{{2, 0}, {2, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 2}}));
  EXPECT_EQ(gm.boardRadiusDistance(Pos{1, 1}, Pos{1, 3}), 2);
  // Removes the zigzag of the columns from the row number, so that hexagon distances can be
  // computed on straight axes: in column 3, row 4 becomes row 2.
  EXPECT_EQ(GameManager::hexUnsquiggleArray({3, 4}), (Pos{3, 2}));
  // Every listed neighbour of every cell is at distance 1, and nothing else is.
  gm.forEachCell([&](Board& c) {
    EXPECT_EQ(positions(c.neighbours()), positions(gm.getBoardsFromDistance(c, 1)))
        << c.arrayRef[0] << "," << c.arrayRef[1];
  });
}

TEST(Geometry, VisualsFitTheCell) {
  kit::BoardRun run(square(3, 3));
  auto* visual = engine::GameObject::create("visual");
  visual->addComponent<engine::SpriteRenderer>()->sprite = "piece_0";  // one unit
  auto* box = visual->addComponent<engine::BoxCollider2D>();
  visual->transform()->setLocalScale({7, 7, 7});
  // Both fits set the scale from the measured sprite and ignore the 7 set before. For a sprite of
  // one unit in a cell of 4, the padded fit gives 2.56 and the plain one 4 * 1.01 * 0.8 = 3.232.
  EXPECT_FLOAT_EQ(BrixUtils::autoScalePadded(visual).x, 2.56f);
  EXPECT_FLOAT_EQ(visual->transform()->localScale().z, 2.56f);
  EXPECT_FLOAT_EQ(box->size.x, 1.0f);  // the measured size, scaled with the object
  BrixUtils::autoScale(visual);
  EXPECT_FLOAT_EQ(visual->transform()->localScale().x, 4 * 1.01f * 0.8f);
  // The pieces the start built took the padded fit.
  GamePiece* p = run.cell(1, 1).piece();
  ASSERT_TRUE(p->thisPiece);
  EXPECT_FLOAT_EQ(p->thisPiece->transform()->localScale().x, 2.56f);
  EXPECT_FLOAT_EQ(run.cell(1, 1).defaultScale.x, 2.56f);
  // The cell's remembered scale keeps z at 1, whereas the visual itself is scaled on z as well.
  EXPECT_FLOAT_EQ(run.cell(1, 1).defaultScale.z, 1);
}
