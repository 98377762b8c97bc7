// Panel taps: the tap area comes 0.1 s after the panel on a level of one board, lies behind the piece, and a
// tap reaches the panel's kind unless the game is paused.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/PanelTracker.h"
#include "engine/input/BoxCollider2D.h"
#include "kinds/KindsTable.h"
#include "kinds/OpenFloorPanel.h"
#include "support/HarnessInput.h"

namespace {

// A floor that counts the taps it gets.
class CountingFloor : public OpenFloorPanel {
 public:
  int clicks = 0;
  void onPanelClicked(BoardPanel&) override { ++clicks; }
};

PanelTracker* trackerOf(Board& c) {
  for (auto* v : {c.panel->frontPanel.get(), c.panel->backPanel.get(), c.panel->defaultPanel.get()})
    if (auto* t = v ? v->getComponent<PanelTracker>() : nullptr) return t;
  return nullptr;
}

}  // namespace

TEST(PanelTracker, TheTapAreaComesATenthOfASecondLaterAndLiesBehindThePiece) {
  kit::Level lv;
  lv.panels = "400 / 000";
  kit::BoardRun run(lv);
  Board& rock = run.cell(0, 1);
  PanelTracker* t = trackerOf(rock);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->arrayRef, rock.arrayRef);
  EXPECT_EQ(t->gameObject()->getComponent<engine::BoxCollider2D>(), nullptr) << "not yet";
  run.h().advance(0.15);
  auto* box = t->gameObject()->getComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(t->isAddedCollider);
  EXPECT_FLOAT_EQ(box->depth, PanelTracker::kColliderDepth);
  // The piece beside it is in front of a floor's tap area.
  Board& plain = run.cell(1, 1);
  auto* floorBox = trackerOf(plain)->gameObject()->getComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(floorBox);
  const float floorZ = floorBox->gameObject()->transform()->position().z +
                       floorBox->depth * floorBox->gameObject()->transform()->lossyScale().z;
  EXPECT_GT(floorZ, plain.piece()->thisPiece->transform()->position().z);
}

TEST(PanelTracker, ATapReachesThePanelKindUnlessPaused) {
  kit::Level lv;
  lv.panels = "400 / 000";
  kit::BoardRun run(lv);
  run.h().advance(0.15);
  Board& rock = run.cell(0, 1);
  auto* holder = engine::GameObject::create("test kinds");
  auto* floor = holder->addComponent<CountingFloor>();
  PanelDefinition* own = rock.panel->pnd.get();
  rock.panel->pnd = floor;
  harness::tap(trackerOf(rock)->gameObject());
  EXPECT_EQ(floor->clicks, 1) << "a cell without a piece takes the tap on its panel";
  GameManager::gamePaused = true;
  harness::tap(trackerOf(rock)->gameObject());
  EXPECT_EQ(floor->clicks, 1) << "paused: nothing";
  GameManager::gamePaused = false;
  rock.panel->pnd = own;
}

// A new panel replaces the cell's piece and panel; an uncounted one marks its kind just created, a counted
// chocolate raises the board's goal and the total; a front skin grows in.
TEST(CreatePanelDynamic, ReplacesThePanelAndCountsOnlyAChocolateInTheGoal) {
  kit::Level lv;
  lv.panels = "000 / 000";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  PanelDefinition* choc = gm.panelType(kinds::kChocolatePanel);
  PanelDefinition* frost = gm.panelType(kinds::kFrostPanel);
  choc->IsJustCreated = frost->IsJustCreated = false;
  const int total = WinningConditions::TotalChocolates;
  gm.CreatePanelDynamic(0, 1, kinds::kChocolatePanel, 1, false);
  EXPECT_EQ(run.cell(0, 1).panel->pnd.get(), choc);
  EXPECT_FALSE(run.cell(0, 1).isFilled());
  EXPECT_TRUE(choc->IsJustCreated);
  EXPECT_EQ(WinningConditions::TotalChocolates, total);
  choc->IsJustCreated = false;
  gm.CreatePanelDynamic(1, 1, kinds::kChocolatePanel, 1, true);
  EXPECT_FALSE(choc->IsJustCreated);
  EXPECT_EQ(WinningConditions::TotalChocolates, total + 1);
  EXPECT_EQ(vo.ChocolateCount[1], 1);
  gm.CreatePanelDynamic(2, 1, kinds::kFrostPanel, 3, false);
  Board& c = run.cell(2, 1);
  EXPECT_EQ(c.panel->durability, 2);
  engine::GameObject* front = c.panel->frontPanel.get();
  ASSERT_TRUE(front);
  EXPECT_FLOAT_EQ(front->transform()->localScale().x, 0);
  run.h().advance(0.3);
  EXPECT_GT(front->transform()->localScale().x, 1);
  choc->IsJustCreated = frost->IsJustCreated = false;
}

TEST(CanCovertToPanel, APlainCellWithAnOrdinaryOrPowerPieceMayTurn) {
  kit::Level lv;
  lv.panels = "000 / 000";
  lv.pieces = "013 / 060";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  EXPECT_TRUE(gm.CanCovertToPanel(0, 1)) << "a plain piece";
  EXPECT_TRUE(gm.CanCovertToPanel(1, 1)) << "a line piece turns without firing";
  EXPECT_TRUE(gm.CanCovertToPanel(2, 1)) << "a bomb";
  EXPECT_FALSE(gm.CanCovertToPanel(1, 0)) << "a treasure";
  run.cell(0, 0).piece()->removePiece();
  EXPECT_FALSE(gm.CanCovertToPanel(0, 0)) << "an empty cell";
}

// A panel made during play is new, not broken: it takes nothing off the board's goals of its kind and
// raises no achievement counter, whether the relay makes it or a surprise piece leaves it.
TEST(CreatePanelDynamic, AMadePanelCountsAgainstNoGoalAndNoAchievement) {
  struct Case {
    const char* name;
    int kind;
    int counter;  // the achievement a broken panel of the kind raises
  };
  const Case cases[] = {{"frost", kinds::kFrostPanel, 10}, {"rock", kinds::kRockPanel, 12},
                        {"shaded", kinds::kShadedPanel, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Level lv;
    lv.panels = "224 / 455 / 000 / 000";
    kit::BoardRun run(lv);
    GameManager& gm = run.gm();
    LevelVO& vo = TeskLevelParserXML::currentLevelVo();
    GSConfig::loadObjCollectList();
    const std::vector<int> goals = {vo.FrozenCount[1], vo.rockCount[1], vo.ShaddedpanelCount[1]};
    const std::vector<int> totals = {WinningConditions::TotalFrozons, WinningConditions::TotalRocks,
                                     WinningConditions::TotalShadedPanels};
    ASSERT_EQ(goals, (std::vector<int>{2, 2, 2})) << "the level counts two of each";
    const std::vector<int> counters = GSConfig::objCollectList;
    gm.CreatePanelDynamic(0, 1, c.kind, 2, false);
    EXPECT_EQ(run.cell(0, 1).panel->pnd.get(), gm.panelType(c.kind));
    // A surprise piece at (1, 0) goes and leaves one of the three.
    run.cell(1, 0).piece()->resetMe(gm.pieceType(kinds::kSurprisePiece), 0);
    run.cell(1, 0).forceDestroyBox();
    EXPECT_TRUE(PieceTracker::IsBlockerPanel(run.cell(1, 0).panel->pnd.get())) << "the surprise left its obstacle";
    EXPECT_EQ((std::vector<int>{vo.FrozenCount[1], vo.rockCount[1], vo.ShaddedpanelCount[1]}), goals);
    EXPECT_EQ((std::vector<int>{WinningConditions::TotalFrozons, WinningConditions::TotalRocks,
                                WinningConditions::TotalShadedPanels}),
              totals);
    GSConfig::loadObjCollectList();
    EXPECT_EQ(GSConfig::objCollectList, counters);
  }
}
