// A cell's piece: its visual, its destruction and what the cell's predicates say about it.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/PieceTracker.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "kinds/KindsTable.h"
#include "services/inhouse/gameConfigs.h"

using engine::GameObject;

TEST(GamePiece, TheStartGivesEveryPieceAFittedTouchableVisual) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  gm.forEachCell([&](Board& c) {
    SCOPED_TRACE(std::to_string(c.arrayRef[0]) + "," + std::to_string(c.arrayRef[1]));
    // A failed assertion inside the lambda leaves only this cell's call, so the other cells are
    // still checked. The trace above names the cell in the message.
    GameObject* v = c.piece()->thisPiece.get();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name, "piece_" + std::to_string(c.piece()->slotNum));
    EXPECT_EQ(v->transform()->parent(), gm.transform());
    EXPECT_EQ(v->transform()->position(), c.position);
    auto* tracker = v->getComponent<PieceTracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->arrayRef, c.arrayRef);
    ASSERT_NE(v->getComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(v->getComponent<engine::BoxCollider2D>()->enabled());
  });
}

TEST(GamePiece, WhatACellSaysAboutItsPiece) {
  kit::BoardRun run(kit::Level{});
  Board& c = run.cell(1, 1);
  EXPECT_TRUE(c.isFilled());
  EXPECT_TRUE(c.canBeMatched());
  // A piece just created cannot be matched yet, and the argument makes no difference to that.
  c.setJustCreated(true);
  EXPECT_FALSE(c.canBeMatched());
  EXPECT_EQ(c.canBeMatched(true), c.canBeMatched(false));
  c.setJustCreated(false);
  c.piece()->markedForDestroy = true;
  // The destroy mark blocks matching even when the argument is true, so a piece on its way out
  // cannot join a second match.
  EXPECT_FALSE(c.canBeMatched(true));
  c.piece()->markedForDestroy = false;
  // A piece without a kind leaves the cell empty though the piece record is still there.
  c.piece()->removePiece();
  ASSERT_NE(c.piece(), nullptr);
  EXPECT_FALSE(c.isFilled());
  EXPECT_EQ(c.pd(), nullptr);
  EXPECT_FALSE(c.canBeMatched());
  EXPECT_FALSE(c.piece()->thisPiece);
  EXPECT_TRUE(c.replacementNeeded());
  // An empty cell asks for a replacement, but not while it is being delayed; the delay flag wins
  // over the missing piece.
  c.isBeingDelayed = true;
  EXPECT_FALSE(c.replacementNeeded());
}

TEST(GamePiece, DestructionCountsTheKindAndReleasesTheVisual) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  Board& plain = run.cell(0, 0);
  // The slot is read before the destruction, because it names the counter that must go up and is
  // needed again for the colour total at the end.
  const int slot = plain.piece()->slotNum;
  engine::Ref<GameObject> visual = plain.piece()->thisPiece;
  plain.piece()->destroy(false);
  EXPECT_EQ(gm.matchCount[static_cast<size_t>(slot)], 1);
  EXPECT_FALSE(plain.isFilled());
  EXPECT_FALSE(plain.piece()->thisPiece) << "a destroyed visual counts as absent at once";
  run.h().frames(1);
  EXPECT_FALSE(visual) << "and is gone at the end of the frame";

  // Special kinds are counted by class, not by colour.
  struct Case {
    // Pairs a special kind with its index in matchPowerupCount. The same cell is refilled for each
    // kind, always in colour 0.
    int kind;
    size_t counter;
  };
  for (Case c : {Case{kinds::kHorizontalPiece, 0}, Case{kinds::kVerticalPiece, 1}, Case{kinds::kBombPiece, 2},
                 Case{kinds::kSpecialFive, 3}}) {
    Board& cell = run.cell(1, 1);
    cell.createObject(gm.pieceType(c.kind), 0);
    cell.piece()->init();
    cell.piece()->destroy(true);
    EXPECT_EQ(gm.matchPowerupCount[c.counter], 1) << c.kind;
  }
  // Line pieces and bombs keep their colour and count in it as well; a colour bomb has none.
  EXPECT_EQ(gm.matchCount[0], (slot == 0 ? 1 : 0) + 3) << "line pieces and bombs count as their colour";
}

TEST(GamePiece, AColourBombOutlivesItsDestructionWhileTheBoardWindsDown) {
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  Board& c = run.cell(2, 2);
  c.createObject(gm.pieceType(kinds::kSpecialFive), 0);
  c.piece()->init();
  gm.gameState = GameState::GameFinalizing;
  // The marker value 5 shows when the removal really happens: it stays 5 after the postponed
  // destroy call and is -1 once the piece has left.
  WinningConditions::prevY = 5;
  c.piece()->destroy(false);
  EXPECT_EQ(c.pd(), gm.pieceType(kinds::kSpecialFive)) << "keeps its kind";
  EXPECT_TRUE(c.piece()->thisPiece) << "and its visual, so that it is not left an invisible special";
  EXPECT_EQ(WinningConditions::prevY, 5);
  run.h().advance(1.4);
  EXPECT_FALSE(c.isFilled()) << "it leaves 1.3 s later";
  EXPECT_EQ(WinningConditions::prevY, -1);
  // While the board plays, it goes at once.
  gm.gameState = GameState::GameActive;
  c.createObject(gm.pieceType(kinds::kSpecialFive), 0);
  c.piece()->destroy(false);
  EXPECT_FALSE(c.isFilled());
}

TEST(GamePiece, PooledPiecesTakeTheirKindsFixedSkinsAndReturnParked) {
  kit::Level lv;
  lv.panels = "000 / 000";
  // Rows are written top first, so the 9 at the start of the upper row lands in cell (0, 1) of
  // this board of three by two.
  lv.pieces = "900 / 000";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  Board& gift = run.cell(0, 1);
  ASSERT_EQ(gift.pd(), gm.pieceType(kinds::kGiftPiece));
  EXPECT_LT(gift.piece()->slotNum, 9) << "unpooled: the slot it was given";
  // Pools are switched on only after the start, so the first visual was made without one. Dressing
  // the piece again takes one from the pool and changes its slot to the kind's own 9.
  gm.usingPools = true;
  gift.piece()->dressMe();
  EXPECT_EQ(gift.piece()->slotNum, 9);
  engine::Ref<GameObject> pooled = gift.piece()->thisPiece;
  ASSERT_TRUE(pooled);
  EXPECT_TRUE(engine::PoolManager::pool("Pieces").isSpawned(pooled.get()));
  // An altered scale shows that the release resets the visual. Without that, the next piece to
  // take it from the pool would appear three times too large.
  pooled->transform()->setLocalScale({3, 3, 3});
  gift.piece()->destroyCall();
  EXPECT_FALSE(gift.piece()->thisPiece);
  ASSERT_TRUE(pooled) << "pooled visuals are kept, not destroyed";
  EXPECT_FALSE(engine::PoolManager::pool("Pieces").isSpawned(pooled.get()));
  EXPECT_EQ(pooled->transform()->position(), engine::Vector3(0, 0, -1000));
  EXPECT_EQ(pooled->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST(GamePiece, ALinePieceKeepsItsCellMarkedEmptyForASecond) {
  kit::Level lv;
  lv.panels = "000 / 000";
  lv.pieces = "100 / 000";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  gm.usingPools = true;
  Board& line = run.cell(0, 1);
  ASSERT_EQ(line.pd(), gm.pieceType(kinds::kHorizontalPiece));
  line.piece()->dressMe();
  // Dressing may itself release a visual the delayed way. Waiting 1.5 s outlasts the one-second
  // mark, so the flag is down before the release under test begins.
  run.h().advance(1.5);
  ASSERT_TRUE(line.piece()->thisPiece);
  ASSERT_FALSE(line.shouldBeEmpty);
  // A line piece that gets a new visual releases the old one the delayed way.
  line.piece()->resetMe(gm.pieceType(kinds::kHorizontalPiece), 2);
  EXPECT_TRUE(line.shouldBeEmpty);
  EXPECT_TRUE(line.piece()->thisPiece) << "the new visual is in place";
  // The mark is still there 0.9 s after the release and gone at 1.1 s, although the new visual was
  // in place from the start.
  run.h().advance(0.9);
  EXPECT_TRUE(line.shouldBeEmpty);
  run.h().advance(0.2);
  EXPECT_FALSE(line.shouldBeEmpty);
  EXPECT_FALSE(gameConfigs::mee) << "without the configuration object the board runs the release";
}
