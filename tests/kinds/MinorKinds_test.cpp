// The minor piece kinds: the surprise's obstacle, the gift's coins and when it stays a gift, the blocker that
// never matches and breaks beside a match, the rainbow's colour change, and the template kind.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardTestKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "kinds/BlockerPiece.h"
#include "kinds/FrostPanel.h"
#include "kinds/GiftPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/RainbowPiece.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"
#include "kinds/SurprisePiece.h"
#include "kinds/aTemplate1.h"

using engine::PlayerPrefs;

namespace {


// Reads the stored balance rather than a value held by the gift, with 0 as the fallback when
// nothing is stored.
int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0); }

}  // namespace

TEST(SurprisePiece, DrawsOnlyFrostRockOrShadedOfStrengthTwoToFour) {
  harness::Harness h;
  std::set<int> kindsSeen, strengths;
  // Each set keeps only the distinct results of 400 draws, so the equality checks below fail on a
  // missing value as well as on one outside the list.
  for (int i = 0; i < 400; ++i) {
    kindsSeen.insert(SurprisePiece::drawObstacleKind());
    strengths.insert(SurprisePiece::drawObstacleStrength());
  }
  EXPECT_EQ(kindsSeen, (std::set<int>{kinds::kFrostPanel, kinds::kRockPanel, kinds::kShadedPanel}));
  EXPECT_EQ(strengths, (std::set<int>{2, 3, 4}));
}

TEST(SurprisePiece, LeavesAnUncountedObstacleWhereItBreaks) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.pieces = "a00 / 000 / 000";
  kit::BoardRun run(lv);
  // Level rows are written from the top down while y counts from the bottom, so the first code of
  // a three-row level lands at (0, 2).
  Board& c = run.cell(0, 2);
  ASSERT_TRUE(dynamic_cast<SurprisePiece*>(c.pd()));
  // Taken once the board is built and before the break, so any difference afterwards comes from
  // the obstacle left behind.
  const int rocks = WinningConditions::TotalRocks, frost = WinningConditions::TotalFrozons;
  c.destroyBox();
  PanelDefinition* left = c.panel->pnd.get();
  ASSERT_TRUE(dynamic_cast<FrostPanel*>(left) || dynamic_cast<RockPanel*>(left) || dynamic_cast<ShadedPanel*>(left));
  // The bounds are the drawn strengths 2 to 4 less one: an obstacle of strength 2 is left with
  // durability 1, one of strength 4 with 3.
  EXPECT_GE(c.panel->durability, 1);
  EXPECT_LE(c.panel->durability, 3);
  EXPECT_TRUE(left->IsJustCreated);
  EXPECT_FALSE(c.isFilled());
  EXPECT_EQ(WinningConditions::TotalRocks, rocks);
  EXPECT_EQ(WinningConditions::TotalFrozons, frost);
}

TEST(SurprisePiece, LeavesNothingOnAMovingBlockOrABelt) {
  for (const char* floor : {"7", "6"}) {
    SCOPED_TRACE(floor);
    kit::Level lv;
    lv.panels = std::string(floor) + "00 / 000 / 000";
    lv.pieces = "a00 / 000 / 000";
    kit::BoardRun run(lv);
    Board& c = run.cell(0, 2);
    // Kept only to compare identity: the same pointer after the break means the cell's panel
    // definition was not replaced.
    PanelDefinition* before = c.panel->pnd.get();
    ASSERT_TRUE(dynamic_cast<SurprisePiece*>(c.pd()));
    c.destroyBox();
    EXPECT_EQ(c.panel->pnd.get(), before);
  }
}

// A gift stays a gift on the first try of the newest level only; otherwise it is a plain piece.
TEST(GiftPiece, StaysAGiftOnlyOnTheFirstTryOfTheNewestLevel) {
  struct Row {
    const char* what;
    int unlocked;
    int fails;
    bool gift;
  };
  // Only the first row meets both conditions; each of the other two breaks exactly one, so a
  // failure shows which condition was lost.
  const std::vector<Row> table = {{"newest, first try", 1, 0, true},
                                  {"already completed", 5, 0, false},
                                  {"newest, failed once", 1, 1, false}};
  for (const Row& r : table) {
    SCOPED_TRACE(r.what);
    kit::Level lv;
    lv.panels = "000 / 000 / 000";
    lv.pieces = "900 / 000 / 000";
    kit::BoardRun run(lv);
    // Both preferences must be set before resetMe below, which is where the gift is kept or
    // swapped. The board was built earlier, so the piece it made from the code 9 says nothing
    // about this row.
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, r.unlocked);
    PlayerPrefs::setInt("LFC1", r.fails);
    Board& c = run.cell(0, 2);
    c.piece()->resetMe(run.gm().pieceType(kinds::kGiftPiece), 0);
    EXPECT_EQ(dynamic_cast<GiftPiece*>(c.pd()) != nullptr, r.gift);
    if (!r.gift) {
      // Definitions are compared by pointer, as the piece must use the very object the game
      // manager holds for the plain kind.
      EXPECT_EQ(c.pd(), run.gm().pieceType(kinds::kNormalPiece));
      // The replacement needs a colour in play, so its slot has to lie below the number of active
      // types.
      EXPECT_LT(c.piece()->slotNum, run.gm().NumOfActiveType);
      ASSERT_TRUE(c.piece()->thisPiece);
    }
  }
}

TEST(GiftPiece, AMatchBesideItBreaksItForFiftyCoins) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  kit::BoardRun run(lv);
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 1);
  PlayerPrefs::setInt("LFC1", 0);
  Board& c = run.cell(1, 1);
  c.piece()->resetMe(run.gm().pieceType(kinds::kGiftPiece), 0);
  ASSERT_TRUE(dynamic_cast<GiftPiece*>(c.pd()));
  EXPECT_FALSE(c.canBeMatched());
  const int before = coins();
  // The splash carries 2 while the gift was asked for with slot 0. The payout is then checked as a
  // difference, so the starting balance does not matter.
  c.SplashDamage(2);
  EXPECT_EQ(coins(), before + GiftPiece::kCoins);
  EXPECT_FALSE(dynamic_cast<GiftPiece*>(c.pd()));
}

TEST(BlockerPiece, NeverMatchesAndBreaksBesideAMatch) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.pieces = "000 / 0b0 / 000";
  kit::BoardRun run(lv);
  Board& c = run.cell(1, 1);
  ASSERT_TRUE(dynamic_cast<BlockerPiece*>(c.pd()));
  EXPECT_FALSE(c.panel->isMatchable());
  EXPECT_FALSE(c.canBeMatched());
  // One empty list serves for all four neighbour arguments, since the blocker has to refuse
  // whatever surrounds it.
  BoardList none;
  EXPECT_FALSE(c.pd()->matchConditions(1, 1, none, none, none, none));
  c.SplashDamage(0);
  EXPECT_FALSE(dynamic_cast<BlockerPiece*>(c.pd()));
}

// The blocker falls in only while the level's budget for power 11 allows it, once per settle.
TEST(BlockerPiece, FallsInOnlyWithinTheLevelsBudget) {
  kit::Level lv;
  lv.panels = "000 / 000 / 000";
  lv.attrs = {{"pFall", "2l#1"}};
  kit::BoardRun run(lv);
  PieceDefinition* blocker = run.gm().pieceType(kinds::kBlockerPiece);
  // The budget is reached through a pointer, so this stops the test before the dereferences below.
  // Writing 2 there replaces whatever the level's attributes gave.
  ASSERT_TRUE(WinningConditions::PowerupSpawned);
  (*WinningConditions::PowerupSpawned)[BlockerPiece::kPowerNumber] = 2;
  // Cleared so that the first request can succeed. That request uses up the settle's turn, which
  // is why the second one, for another column, gets null despite a starting budget of 2.
  WinningConditions::PowerupSpawnedAlready[BlockerPiece::kPowerNumber] = false;
  EXPECT_EQ(blocker->chanceToSpawnThis(0, 2), blocker);
  EXPECT_EQ(blocker->chanceToSpawnThis(1, 2), nullptr) << "one a settle";
  // With the flag cleared again, only the budget of 0 can explain the null that follows.
  WinningConditions::PowerupSpawnedAlready[BlockerPiece::kPowerNumber] = false;
  (*WinningConditions::PowerupSpawned)[BlockerPiece::kPowerNumber] = 0;
  EXPECT_EQ(blocker->chanceToSpawnThis(0, 2), nullptr) << "no budget left";
}

TEST(RainbowPiece, ALevelWithOneTurnsTheColourChangeOn) {
  // The pass without a rainbow shows that the flag depends on the level's pieces and is not simply
  // always on.
  for (bool withRainbow : {false, true}) {
    SCOPED_TRACE(withRainbow);
    kit::Level lv;
    lv.panels = "000 / 000 / 000";
    lv.pieces = withRainbow ? "c00 / 000 / 000" : "000 / 000 / 000";
    kit::BoardRun run(lv);
    EXPECT_EQ(WinningConditions::obj->hasColorChange, withRainbow);
  }
}

TEST(aTemplate1, HasNoMatchNoPowerAndTakesTheSkinAskedFor) {
  kit::BoardRun run(kit::Level{});
  PieceDefinition* t = run.gm().pieceType(kinds::kaTemplate1);
  ASSERT_TRUE(dynamic_cast<aTemplate1*>(t));
  BoardList none;
  EXPECT_FALSE(t->matchConditions(0, 0, none, none, none, none));
  EXPECT_FALSE(t->performPower({0, 0}));
  EXPECT_EQ(t->chanceToSpawnThis(0, 0), nullptr);
  t->skin = {"a", "b"};
  EXPECT_EQ(t->getSkin(1), "b");
  // The definition belongs to the game manager, not to this test, so the made-up skin names are
  // taken out again.
  t->skin.clear();
}
