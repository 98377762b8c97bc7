// Layouts that change during play: moving blocks along their track of holes.
#include <gtest/gtest.h>

#include "board/BoardLayout.h"
#include "board/BoardTestKit.h"
#include "engine/core/GameObject.h"
#include "kinds/EmptyPanel.h"
#include "kinds/MovingPanel.h"

namespace {

using D = BoardDirection;

// One settle of the board, after a player move or not.
void settle(bool afterMove) {
  GameManager::PlayerMadeAMoveCheck = afterMove;
  BrixRelay::onBoardStabilize();
  GameManager::PlayerMadeAMoveCheck = false;
}

BoardLayout& layoutOf(GameManager& gm) { return *gm.gameObject()->getComponent<BoardLayout>(); }

template <class Kind>
bool panelIs(Board& c) {
  return dynamic_cast<Kind*>(c.panel->pnd.get()) != nullptr;
}

}  // namespace

// A block's strength gives its first heading (1 top, 2 right, 3 bottom, 4 left); it takes the first hole in
// its heading's order and turns to face it, or stays with no step when no neighbour is a hole.
TEST(MovingBlocks, EachHeadingTakesTheFirstHoleInItsOrder) {
  struct Row {
    const char* panels;
    char strength;
    CellPos target;  // {-1, -1}: no step
    D direction;
  } rows[] = {
      {"000 / 071 / 000", '2', {2, 1}, D::Right},   // straight on
      {"000 / 070 / 010", '2', {1, 0}, D::Bottom},  // right blocked: turns down
      {"010 / 070 / 000", '1', {1, 2}, D::Top},
      {"000 / 170 / 000", '1', {0, 1}, D::Left},    // top, right, bottom, then left
      {"000 / 171 / 010", '4', {0, 1}, D::Left},
      {"010 / 070 / 010", '4', {1, 0}, D::Bottom},  // left, then bottom before top
      {"010 / 071 / 000", '3', {1, 2}, D::Top},     // bottom, left, then top before right
      {"010 / 170 / 000", '3', {0, 1}, D::Left},
      {"000 / 070 / 000", '3', {-1, -1}, D::Bottom},  // boxed in: keeps its heading, no step
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.panels) + " strength " + r.strength);
    kit::Level lv;
    lv.panels = r.panels;
    lv.strengths = std::string("111 / 1") + r.strength + "1 / 111";
    kit::BoardRun run(lv);
    layoutOf(run.gm()).SetMovingBlockList();
    const auto& list = WinningConditions::MovingBlockListLevel;
    if (r.target[0] < 0) {
      EXPECT_TRUE(list.empty());
    } else {
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0][0], (CellPos{1, 1}));
      EXPECT_EQ(list[0][1], r.target);
    }
    EXPECT_EQ(run.cell(1, 1).direction, r.direction);
  }
}

// Two blocks facing one hole: the one met first (lower x) takes it; the other looks on and, with nowhere
// else to go, gets no step.
TEST(MovingBlocks, TheFirstBlockVisitedTakesAContestedHole) {
  kit::Level lv;
  lv.panels = "000 / 717 / 000";
  lv.strengths = "111 / 214 / 111";
  kit::BoardRun run(lv);
  layoutOf(run.gm()).SetMovingBlockList();
  const auto& list = WinningConditions::MovingBlockListLevel;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (std::vector<CellPos>{{0, 1}, {1, 1}}));
  EXPECT_TRUE(BoardLayout::isOccupied({1, 1}));
  EXPECT_FALSE(BoardLayout::isOccupied({1, 0}));
}

// The first settle only finds the steps; settles without a move change nothing; the settle of a move takes
// the block with its piece into the hole, leaves the hole behind, slides the block's look over and finds the
// next step, which at the end of the track is the way back.
TEST(MovingBlocks, AMoveStepsTheBlockWithItsPieceAndTurnsItAtTheEnd) {
  kit::Level lv;
  lv.panels = "000 / 071 / 000";
  lv.strengths = "111 / 121 / 111";
  kit::BoardRun run(lv);
  Board& a = run.cell(1, 1);
  Board& b = run.cell(2, 1);
  ASSERT_TRUE(a.isFilled());
  GamePiece* rider = a.piece();
  BrixRelay::IsFirstTimeDone = false;
  settle(true);
  ASSERT_EQ(WinningConditions::MovingBlockListLevel.size(), 1u);
  EXPECT_TRUE(panelIs<MovingPanel>(a)) << "the first settle moves nothing";
  settle(false);
  EXPECT_TRUE(panelIs<MovingPanel>(a));

  const engine::Vector3 from = a.panel->backPanel->transform()->position();
  settle(true);
  EXPECT_TRUE(panelIs<MovingPanel>(b));
  EXPECT_TRUE(panelIs<EmptyPanel>(a));
  EXPECT_EQ(b.piece(), rider);
  EXPECT_EQ(rider->cell(), &b);
  EXPECT_FALSE(a.isFilled());
  EXPECT_EQ(b.panel->cell(), &b);
  EXPECT_EQ(a.panel->cell(), &a);
  EXPECT_TRUE(b.isActive);
  engine::GameObject* look = b.panel->backPanel.get();
  ASSERT_TRUE(look);
  EXPECT_NEAR(look->transform()->position().x, from.x, 1e-3) << "the look starts where the block stood";
  run.h().advance(1);
  EXPECT_NEAR(look->transform()->position().x, b.position.x, 1e-3);
  EXPECT_NEAR(rider->thisPiece->transform()->position().x, b.position.x, 1e-3);

  const auto& list = WinningConditions::MovingBlockListLevel;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (std::vector<CellPos>{{2, 1}, {1, 1}})) << "the track ends: back the way it came";
  EXPECT_EQ(b.direction, D::Left);
  settle(true);
  EXPECT_TRUE(panelIs<MovingPanel>(a));
  EXPECT_EQ(a.piece(), rider);
}
