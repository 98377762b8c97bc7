// Portals: pairing by strength, the transport as gravity asks the entrance, the exit path, and the turned
// back visual; portal panels take no taps.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/PanelTracker.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "kinds/KindsTable.h"
#include "kinds/PortalA.h"

namespace {

// The cast result is used without a test, so the table entry at kPortalA has to be a PortalA.
PortalA& entranceKind(GameManager& gm) { return *dynamic_cast<PortalA*>(gm.panelType(kinds::kPortalA)); }

// Entrance j at (0,3) over two holes, exit k at (2,1) with the cell (2,0) beyond it.
kit::Level portalLevel(const std::string& exitRow = "10k", const std::string& lastRow = "100") {
  kit::Level lv;
  // Rows are written from the top down while y counts from the bottom: of five rows "j00" is the
  // second, so y is 3, and the default exit row "10k" is the fourth, so y is 1.
  lv.panels = "000 / j00 / 100 / " + exitRow + " / " + lastRow;
  lv.attrs = {{"preMatch", "0"}};
  return lv;
}

void empty(Board& c) {
  if (c.piece()) c.piece()->removePiece();
}

}  // namespace

TEST(Portal, TheEntranceSendsItsPieceToAFreeExitAndItFallsOnBeyond) {
  kit::BoardRun run(portalLevel());
  Board& a = run.cell(0, 3);
  Board& b = run.cell(2, 1);
  Board& beyond = run.cell(2, 0);
  ASSERT_TRUE(a.isFilled());
  empty(b);
  empty(beyond);
  // Colour and kind are read before the call, because the transport empties the entrance and
  // a.piece() can no longer be asked afterwards.
  const int colour = a.piece()->slotNum;
  PieceDefinition* kind = a.pd();
  // allowsGravity is more than a question here: the call itself moves the piece. It must therefore
  // be made once, and the cells are looked at after it.
  EXPECT_FALSE(a.panel->allowsGravity()) << "a call that transports reports false";
  EXPECT_FALSE(a.isFilled());
  ASSERT_TRUE(b.isFilled());
  EXPECT_EQ(b.piece()->slotNum, colour);
  EXPECT_EQ(b.pd(), kind);
  ASSERT_TRUE(b.piece()->thisPiece);
  EXPECT_EQ(b.piece()->thisPiece->transform()->position(), b.position);
  // The transport puts the piece on (2,1) and no further. The step to (2,0) is left to ordinary
  // gravity, which needs time to run.
  run.h().advance(1.0);
  ASSERT_TRUE(beyond.isFilled()) << "gravity below the exit took the piece on";
  EXPECT_EQ(beyond.piece()->slotNum, colour);
  EXPECT_FALSE(b.isFilled());
}

TEST(Portal, AFullExitLeavesThePieceOnTheEntrance) {
  kit::BoardRun run(portalLevel());
  Board& a = run.cell(0, 3);
  Board& b = run.cell(2, 1);
  ASSERT_TRUE(a.isFilled() && b.isFilled());
  // The pieces are kept by pointer as well as by colour, so a swap for another piece of the same
  // colour would be noticed.
  GamePiece* onEntrance = a.piece();
  GamePiece* onExit = b.piece();
  const int colour = onEntrance->slotNum;
  EXPECT_FALSE(a.panel->allowsGravity());
  EXPECT_EQ(a.piece(), onEntrance);
  EXPECT_EQ(a.piece()->slotNum, colour);
  EXPECT_EQ(b.piece(), onExit);
}

TEST(Portal, AnExitWhoseStepLeavesTheBoardNeverTransports) {
  kit::Level lv;
  lv.panels = "000 / j00 / 10k";
  lv.attrs = {{"preMatch", "0"}};
  kit::BoardRun run(lv);
  // The exit k lies in the bottom row at (2,0). With gravity down its next cell would be (2,-1),
  // which is off the board.
  Board& a = run.cell(0, 1);
  Board& b = run.cell(2, 0);
  // The exit is emptied so that a full exit cannot be the reason why the piece stays on the
  // entrance.
  empty(b);
  EXPECT_FALSE(a.panel->allowsGravity());
  EXPECT_TRUE(a.isFilled());
  EXPECT_FALSE(b.isFilled());
}

// The gravity loop alone fills the cells that only the portal feeds.
TEST(Portal, GravityPassesFillTheFarSideThroughThePortal) {
  kit::Level lv;
  // Column 1 has holes above the exit at (1,1), so pieces reach it and (1,0) through the portal
  // alone. The cell (0,3) stands above the entrance at (0,2) and refills it.
  lv.panels = "01 / j1 / 1k / 10";
  lv.attrs = {{"preMatch", "0"}};
  kit::BoardRun run(lv);
  Board& b = run.cell(1, 1);
  Board& beyond = run.cell(1, 0);
  empty(b);
  empty(beyond);
  Board& a = run.cell(0, 2);
  Board& top = run.cell(0, 3);
  auto full = [&] { return a.isFilled() && top.isFilled() && b.isFilled() && beyond.isFilled(); };
  int moved = 0;
  // The limit of 40 passes ends the loop with a failed expectation if the portal stops working,
  // where an open loop would hang.
  for (int i = 0; i < 40 && !full(); ++i) {
    // The exit is read right before and after gravityCheck, so a piece counts when it arrives
    // within that call. The first arrival falls on to (1,0) and frees the exit for the second,
    // which makes two.
    const bool exitWasEmpty = !b.isFilled();
    run.gm().gravityCheck();
    moved += exitWasEmpty && b.isFilled();
    run.h().advance(0.2);
  }
  EXPECT_TRUE(full()) << "the far side filled through the portal and the entrance again from above";
  EXPECT_EQ(moved, 2) << "one piece for the exit and one for the cell beyond it";
}

// Each entrance pairs with the exit of its own strength, whatever order the cells come in.
TEST(Portal, EntrancesPairWithTheExitOfEqualStrength) {
  kit::Level lv;
  lv.panels = "j0k / 000 / k0j / 000";
  // The strengths cross the rows: the entrance (0,3) and the exit (0,1) have 1, the entrance (2,1)
  // and the exit (2,3) have 2. Pairing by row would join unequal ends.
  lv.strengths = "112 / 111 / 112 / 111";
  lv.attrs = {{"preMatch", "0"}};
  kit::BoardRun run(lv);
  PortalA& portals = entranceKind(run.gm());
  ASSERT_EQ(portals.boardA.size(), 2u);
  ASSERT_EQ(portals.boardB.size(), 2u);
  // The two lists run in parallel: index k in boardA and index k in boardB are the ends of one
  // portal.
  for (size_t k = 0; k < 2; ++k) {
    auto a = portals.boardA[k].lock();
    auto b = portals.boardB[k].lock();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->panel->durability, b->panel->durability);
  }
  EXPECT_EQ(portals.boardA[0].lock()->arrayRef, (std::array<int, 2>{0, 3})) << "column order: x first";
  EXPECT_EQ(run.gm().telePortBoardAList.size(), 2u);
  EXPECT_EQ(run.gm().telePortBoardBList.size(), 2u);
}

TEST(Portal, AnEntranceWithoutAnExitTakesNoPiece) {
  kit::Level lv;
  lv.panels = "000 / j00 / 000";
  kit::BoardRun run(lv);
  Board& a = run.cell(0, 1);
  // The cell is emptied so that replacementNeeded is asked about a vacant entrance and its refusal
  // cannot come from a piece standing there.
  empty(a);
  EXPECT_FALSE(a.panel->allowsGravity());
  EXPECT_FALSE(a.replacementNeeded());
}

TEST(Portal, TheExitPathFollowsGravity) {
  kit::BoardRun run(portalLevel());
  PortalA& portals = entranceKind(run.gm());
  Board& b = run.cell(2, 1);
  const std::vector<std::pair<Gravity, std::array<int, 2>>> table = {
      {Gravity::DOWN, {2, 0}}, {Gravity::UP, {2, 2}}, {Gravity::LEFT, {1, 1}}, {Gravity::RIGHT, {3, 1}}};
  for (auto& [g, expected] : table) {
    // Gravity is changed on the manager alone, with the same exit cell, so getExitPath has to work
    // out the step anew at the call.
    run.gm().currentGravity = g;
    EXPECT_EQ(portals.getExitPath(b), expected) << static_cast<int>(g);
  }
  run.gm().currentGravity = Gravity::DOWN;
}

TEST(Portal, BackVisualsTurnAndPortalPanelsTakeNoTaps) {
  kit::BoardRun run(portalLevel());
  run.h().advance(0.2);  // past the trackers' set-up
  for (Board* c : {&run.cell(0, 3), &run.cell(2, 1)}) {
    engine::GameObject* back = c->panel->backPanel.get();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->transform()->localPosition().z, 2);
    EXPECT_EQ(back->transform()->localEulerAngles(), (engine::Vector3{0, 180, 0}));
    auto* tracker = back->getComponent<PanelTracker>();
    ASSERT_TRUE(tracker);
    // The mark is set although the next check finds no BoxCollider2D, so isAddedCollider alone
    // must not be read as proof that a collider exists.
    EXPECT_TRUE(tracker->isAddedCollider);
    EXPECT_EQ(back->getComponent<engine::BoxCollider2D>(), nullptr);
  }
  EXPECT_FALSE(run.cell(0, 3).panel->gotHit());
  EXPECT_FALSE(run.cell(0, 3).panel->splashDamage(0));
  EXPECT_EQ(run.cell(0, 3).panel->durability, 0);
}
