// The panel layer of a cell: skins by durability, hits and breaks with their goal counts, floor tiles, the
// colour test of colour blockers, and the cell flags of the panel kinds.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/pool/PoolManager.h"
#include "goals/targetAnim.h"
#include "kinds/BasicPanel.h"
#include "kinds/ColorBlocker.h"
#include "kinds/KindsTable.h"

using engine::GameObject;

namespace {

// The helpers name the visual a cell shows, or "none" where the layer has no object, so a missing
// skin fails as a readable comparison and not as a null access.
std::string frontName(Board& c) { return c.panel->frontPanel ? c.panel->frontPanel->name : "none"; }
std::string backName(Board& c) { return c.panel->backPanel ? c.panel->backPanel->name : "none"; }
std::string floorName(Board& c) { return c.panel->defaultPanel ? c.panel->defaultPanel->name : "none"; }
// A broken panel is replaced by the basic kind, so this is how the tests see that a break took
// place.
bool isBasic(Board& c) { return dynamic_cast<BasicPanel*>(c.panel->pnd.get()) != nullptr; }

// A goal counter text on an icon that bobs.
engine::TextMesh* counterOnIcon(const std::string& name) {
  // The label has to be a child of the icon: the code under test is handed only the text and
  // reaches the icon through the text's parent.
  auto* icon = GameObject::create(name);
  icon->addComponent<targetAnim>();
  auto* label = GameObject::create(name + "Text");
  label->transform()->setParent(icon->transform(), false);
  return label->addComponent<engine::TextMesh>();
}

// Takes a splash when its colour test lets it through.
struct SplashProbe : ColorBlocker {
  // Built with colour slot 2, the same as the blocker it replaces, so the inherited colour test
  // decides as it would for the real one.
  SplashProbe() : ColorBlocker(2, "Three") {}
  int splashes = 0;
  // Takes its point of durability itself and returns true to report the splash as taken, which is
  // what makes the cell active afterwards.
  bool splashDamage(BoardPanel& bp) override {
    ++splashes;
    bp.durability -= 1;
    return true;
  }
};

}  // namespace

// The arguments are the number of skins and the durability. A durability past the last skin shows
// the last one: 5 with three skins gives 2, and with a single skin everything gives 0.
TEST(BoardPanel, TheSkinFollowsTheDurabilityDownToTheBreak) {
  EXPECT_EQ(BoardPanel::skinIndex(3, 2), 2);
  EXPECT_EQ(BoardPanel::skinIndex(3, 5), 2);
  EXPECT_EQ(BoardPanel::skinIndex(1, 4), 0);
  // A negative durability is not cut to 0 here: -1 gives skin 1.
  EXPECT_EQ(BoardPanel::skinIndex(3, -1), 1);

  kit::Level lv;
  lv.panels = "2 6 0 / 0 0 0";
  // A strength in the level becomes a durability one lower: 3 gives 2 and so frost_2, and the
  // belt's 5 gives 4. Rows are written from the top down while cells count from the bottom, so the
  // first entry is cell (0, 1).
  lv.strengths = "3 5 1 / 1 1 1";
  kit::BoardRun run(lv);
  Board& frost = run.cell(0, 1);
  EXPECT_EQ(frontName(frost), "frost_2");
  EXPECT_EQ(backName(frost), "none") << "frost is drawn in front of its piece";
  EXPECT_TRUE(frost.isFilled()) << "frost holds its piece";
  WinningConditions::TotalFrozons = 1;
  for (const char* expected : {"frost_1", "frost_0"}) {
    // Cleared before each hit, to show that the hit itself sets it again.
    frost.isActive = false;
    EXPECT_TRUE(frost.panelHit());
    EXPECT_TRUE(frost.isActive);
    EXPECT_EQ(frontName(frost), expected);
  }
  // Two hits have only thinned the frost. The goal counts go down at the break, which takes the
  // third hit at durability 0.
  EXPECT_EQ(TeskLevelParserXML::currentLevelVo().FrozenCount[1], 1);
  EXPECT_TRUE(frost.panelHit());
  EXPECT_TRUE(isBasic(frost));
  EXPECT_EQ(frost.panel->durability, 0);
  EXPECT_EQ(TeskLevelParserXML::currentLevelVo().FrozenCount[1], 0);
  EXPECT_EQ(WinningConditions::TotalFrozons, 0);
  EXPECT_TRUE(frost.isFilled()) << "the piece stays where it was";
  // A kind with one skin shows it at any durability.
  EXPECT_EQ(backName(run.cell(1, 1)), "belt");
  EXPECT_EQ(run.cell(1, 1).panel->durability, 4);
}

TEST(BoardPanel, BreakingTheLastRockCountsItAndTheIconLeaves) {
  kit::Level lv;
  lv.panels = "4 4 0 / 0 0 0";
  kit::BoardRun run(lv);
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  ASSERT_EQ(vo.rockCount[1], 2);
  // Lowered so that the first break already brings the count to 0, while a second rock remains to
  // be broken with nothing left to count.
  vo.rockCount[1] = 1;  // one of the two still counts
  WinningConditions::TotalRocks = 1;
  engine::TextMesh* text = counterOnIcon("RockIcon");
  WinningConditions::obj->RockCountText = text;
  // The icon's own animation gets a frame to run before the break has to stop it.
  run.h().frames(1);
  GameObject* icon = text->transform()->parent()->gameObject();

  EXPECT_TRUE(run.cell(0, 1).panelHit());
  EXPECT_TRUE(isBasic(run.cell(0, 1)));
  EXPECT_EQ(vo.rockCount[1], 0);
  EXPECT_EQ(WinningConditions::TotalRocks, 0);
  EXPECT_EQ(text->text, "0");
  // The bobbing must be off before the icon leaves, or two animations would write the same
  // position.
  EXPECT_FALSE(icon->getComponent<targetAnim>()->enabled());
  // The icon waits before it goes: it is still at 0 after 0.9 s and has arrived at 30 by 3.1 s.
  run.h().advance(0.9);
  EXPECT_NEAR(icon->transform()->localPosition().y, 0, 0.01);
  run.h().advance(2.2);
  EXPECT_FLOAT_EQ(icon->transform()->localPosition().y, 30);

  // The board's count is spent: the next rock breaks without counting.
  text->text = "unchanged";
  // A break always replaces the panel, but at a board count of 0 it must touch neither the total,
  // which would fall below 0, nor the text.
  EXPECT_TRUE(run.cell(1, 1).panelHit());
  EXPECT_TRUE(isBasic(run.cell(1, 1)));
  EXPECT_EQ(WinningConditions::TotalRocks, 0);
  EXPECT_EQ(text->text, "unchanged");
}

TEST(BoardPanel, ABrokenLockCountsItsGoalThroughTheDestroyHook) {
  kit::Level lv;
  lv.panels = "3 3 0 / 0 0 0";
  // Strength 2 gives the first lock durability 1: the first hit only changes its skin to lock_0,
  // and the second breaks it and counts.
  lv.strengths = "2 1 1 / 1 1 1";
  kit::BoardRun run(lv);
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  ASSERT_EQ(vo.lockCount[1], 2);
  WinningConditions::TotalLocks = 2;
  Board& lock = run.cell(0, 1);
  EXPECT_TRUE(lock.panelHit());
  EXPECT_EQ(frontName(lock), "lock_0");
  EXPECT_EQ(vo.lockCount[1], 2);
  EXPECT_TRUE(lock.panelHit());
  EXPECT_TRUE(isBasic(lock));
  EXPECT_TRUE(lock.isFilled()) << "the freed piece stays";
  EXPECT_EQ(vo.lockCount[1], 1);
  EXPECT_EQ(WinningConditions::TotalLocks, 1);
  // The break is counted in the running list and in the stored array alike, both at position 11.
  EXPECT_EQ(GSConfig::objCollectList[11], 1);
  EXPECT_EQ(engine::ArrayPrefs::getIntArray("objCollectedCount")[11], 1);
  // A lock broken when the board counts none changes no goal, but the statistics are stored.
  vo.lockCount[1] = 0;
  EXPECT_TRUE(run.cell(1, 1).panelHit());
  EXPECT_EQ(vo.lockCount[1], 0);
  EXPECT_EQ(WinningConditions::TotalLocks, 1);
  // The statistic follows the locks broken and not the goal, so it rises to 2 although the goal
  // count was already 0.
  EXPECT_EQ(engine::ArrayPrefs::getIntArray("objCollectedCount")[11], 2);
}

// Two basic cells have strength 2: (0, 1) gets no piece from the level and stays empty, while (1,
// 0) is given piece 3 and keeps it. A strength of 1 fills the cell as usual.
TEST(BoardPanel, ABasicCellOfStrengthTwoStartsEmpty) {
  kit::Level lv;
  lv.panels = "000 / 000";
  lv.strengths = "211 / 121";
  lv.pieces = "000 / 030";
  kit::BoardRun run(lv);
  EXPECT_FALSE(run.cell(0, 1).isFilled());
  EXPECT_EQ(run.cell(0, 1).panel->durability, 1);
  EXPECT_TRUE(run.cell(1, 1).isFilled());
  EXPECT_EQ(run.cell(1, 0).pd(), run.gm().pieceType(kinds::kBombPiece)) << "a level piece still goes on such a cell";
}

TEST(BoardPanel, FloorTilesAlternateLikeACheckerboard) {
  // Even and odd heights both have to follow the sum of column and row, so the pattern hangs on
  // the cell's own coordinates and not on the number of rows.
  for (int height : {2, 3, 4}) {
    SCOPED_TRACE(height);
    kit::Level lv;
    lv.panels.clear();
    for (int r = 0; r < height; ++r) lv.panels += (r ? "/" : "") + std::string("0000");
    kit::BoardRun run(lv);
    run.gm().forEachCell([&](Board& c) {
      const bool even = (c.arrayRef[0] + c.arrayRef[1]) % 2 == 0;
      EXPECT_EQ(floorName(c), even ? "cell_bg2" : "cell_bg") << c.arrayRef[0] << "," << c.arrayRef[1];
    });
  }
  kit::Level hex;
  // Level 8 uses hexagonal floor tiles, which look the same on every cell whatever its parity.
  hex.number = 8;
  kit::BoardRun run(hex);
  run.gm().forEachCell([&](Board& c) { EXPECT_EQ(floorName(c), "cell_hex"); });
}

TEST(BoardPanel, AColourBlockerTakesOnlyItsOwnColour) {
  kit::Level lv;
  lv.panels = "c 0 / 0 0";
  lv.strengths = "3 1 / 1 1";
  kit::BoardRun run(lv);
  GameManager& gm = run.gm();
  Board& blocker = run.cell(0, 1);
  ASSERT_EQ(blocker.panel->pnd.get(), gm.panelType(kinds::kColorBlockerThree));
  ASSERT_EQ(dynamic_cast<ColorBlocker*>(gm.panelType(kinds::kColorBlockerThree))->indexBlocker, 2);
  // The colour blocker of slot 2 stands at position 11; a probe in its place shows what gets through.
  auto* probe = GameObject::create("probe")->addComponent<SplashProbe>();
  // Both places must change: the table of kinds and the pointer the cell's panel already took from
  // it when the board was built.
  gm.panelTypes[kinds::kColorBlockerThree] = probe;
  blocker.panel->pnd = probe;
  blocker.isActive = false;
  // Colour 0 does not match slot 2, so the splash stops at the colour test: the probe is not
  // called, the durability stays at 2 and the cell stays inactive.
  blocker.SplashDamage(0);
  EXPECT_EQ(probe->splashes, 0);
  EXPECT_EQ(blocker.panel->durability, 2);
  EXPECT_FALSE(blocker.isActive);
  // The matching colour reaches the probe, which takes the durability from 2 to 1.
  blocker.SplashDamage(2);
  EXPECT_EQ(probe->splashes, 1);
  EXPECT_EQ(blocker.panel->durability, 1);
  EXPECT_TRUE(blocker.isActive);
}

TEST(BoardPanel, ABlockerPieceIsNeverMatchable) {
  kit::Level lv;
  lv.panels = "00 / 00";
  lv.pieces = "b0 / 00";
  kit::BoardRun run(lv);
  Board& c = run.cell(0, 1);
  ASSERT_EQ(c.pd(), run.gm().pieceType(kinds::kBlockerPiece));
  // The panel under the blocker piece is a basic one that would allow a match, so the refusal
  // comes from the piece lying on it.
  EXPECT_FALSE(c.panel->isMatchable());
  EXPECT_TRUE(run.cell(1, 1).panel->isMatchable());
  EXPECT_FALSE(c.canBeMatched());
}

TEST(PlainPanelKinds, FlagsHitsAndSplashes) {
  // One kind with its seven cell flags, and whether it takes a hit and a splash.
  struct Row {
    const char* kind;
    bool gravity, matchable, switchable, destructible, stealable, fillable, solid;
    bool hit, splash;
  };
  const std::vector<Row> table = {
      {"BasicPanel", 1, 1, 1, 1, 1, 1, 0, false, false},  {"BeltPanel", 1, 1, 1, 1, 1, 1, 0, false, false},
      {"MovingPanel", 1, 1, 1, 1, 1, 1, 0, false, false}, {"ColorChangerPanel", 1, 1, 1, 1, 1, 1, 0, false, false},
      {"ShadedPanel", 1, 1, 1, 1, 1, 1, 0, true, false},  {"bearRescue", 1, 1, 1, 1, 1, 1, 0, true, false},
      {"LockedPanel", 0, 1, 0, 0, 0, 0, 1, true, false},  {"RockPanel", 0, 0, 0, 0, 0, 0, 1, true, true},
      {"EmptyPanel", 0, 1, 0, 1, 1, 0, 0, false, false},  {"aTemplate2", 1, 1, 1, 1, 1, 1, 0, true, false},
  };
  kit::BoardRun run(kit::Level{});
  GameManager& gm = run.gm();
  for (const Row& r : table) {
    SCOPED_TRACE(r.kind);
    // A kind's position in the list of names is also its index in the board's table, so the test
    // can look kinds up by name.
    auto at = std::find(kinds::panelKindNames.begin(), kinds::panelKindNames.end(), r.kind);
    PanelDefinition* kind = gm.panelType(static_cast<int>(at - kinds::panelKindNames.begin()));
    ASSERT_NE(kind, nullptr);
    // A panel of this kind on a full board's middle cell (an empty panel there passes nothing on).
    Board& c = run.cell(1, 1);
    // A loose panel that knows the middle cell without being installed there: it takes the damage
    // and the board's own panel stays as it was. Durability 3 leaves room for a splash and a hit
    // together.
    BoardPanel panel(kind, 3, c.weak_from_this());
    // The flags are read before the splash and the hit, which lower the durability.
    EXPECT_EQ(kind->allowsGravity(panel), r.gravity);
    EXPECT_EQ(kind->isMatchable(panel), r.matchable);
    EXPECT_EQ(kind->isSwitchable(panel), r.switchable);
    EXPECT_EQ(kind->isDestructible(panel), r.destructible);
    EXPECT_EQ(kind->isStealable(panel), r.stealable);
    EXPECT_EQ(kind->isFillable(panel), r.fillable);
    EXPECT_EQ(kind->isSolid(panel), r.solid);
    EXPECT_EQ(kind->splashDamage(panel), r.splash);
    EXPECT_EQ(kind->gotHit(panel), r.hit);
    // A splash the kind takes costs a point as well (the rock's breakable splash).
    const int cost = (std::string(r.kind) == "aTemplate2" ? 2 : 1);
    // A rock takes both and ends at 3 - 1 - 1 = 1, aTemplate2 loses 2 to its hit and also ends at
    // 1, and a kind that takes neither keeps 3.
    EXPECT_EQ(panel.durability, 3 - (r.hit ? cost : 0) - (r.splash ? 1 : 0));
  }
}

TEST(PanelKinds, ObstaclesAndPortalsCarryTheirCellFlags) {
  // Gravity, matchable, switchable, destructible, stealable, fillable, solid; '?' where the kind computes it.
  const std::vector<std::pair<const char*, std::string>> table = {
      {"FrostPanel", "FFFFFTT"},        {"dummyFrostPanel", "FFFFFTT"},   {"ChocolatePanel", "FFFFFTT"},
      {"RockPanel", "FFFFFFT"},         {"ColorBlockerOne", "FFFFFFT"},   {"ColorBlockerTwo", "FFFFFFT"},
      {"ColorBlockerThree", "FFFFFFT"}, {"ColorBlockerFour", "FFFFFFT"},  {"ColorBlockerFive", "FFFFFFT"},
      {"ColorBlockerSix", "FFFFFFT"},   {"PortalA", "?TTTTTT"},           {"PortalB", "FTTTTTF"},
  };
  // One board serves all rows, since each row makes its own loose panel and only reads its flags.
  kit::BoardRun run(kit::Level{});
  for (const auto& [name, expected] : table) {
    SCOPED_TRACE(name);
    auto at = std::find(kinds::panelKindNames.begin(), kinds::panelKindNames.end(), name);
    PanelDefinition* kind = run.gm().panelType(static_cast<int>(at - kinds::panelKindNames.begin()));
    ASSERT_NE(kind, nullptr);
    BoardPanel p(kind, 0, run.cell(1, 1).weak_from_this());
    std::string row;
    for (bool flag : {kind->allowsGravity(p), kind->isMatchable(p), kind->isSwitchable(p), kind->isDestructible(p),
                      kind->isStealable(p), kind->isFillable(p), kind->isSolid(p)})
      row += flag ? 'T' : 'F';
    // PortalA works out its gravity flag, so that place is masked and only the other six are
    // compared.
    if (expected[0] == '?') row[0] = '?';
    EXPECT_EQ(row, expected);
  }
}

TEST(PlainPanelKinds, AnEmptyPanelPassesPiecesOnlyToCellsBeyondThatNeedOne) {
  {
    kit::Level lv;
    lv.panels = "0 / 0 / 1";
    // A single column with the hole as its lowest cell: nothing lies beyond it, so a piece let in
    // could never move on.
    kit::BoardRun bottom(lv);
    EXPECT_FALSE(bottom.cell(0, 0).panel->allowsGravity()) << "a hole in the bottom row never takes a piece";
  }
  kit::Level lv;
  // One column with holes at heights 3 and 1 and filled cells at 4, 2 and 0. Under the usual
  // downward gravity, the cell beyond the upper hole is (0, 2) and the one beyond the lower hole
  // is (0, 0).
  lv.panels = "0 / 1 / 0 / 1 / 0";
  kit::BoardRun run(lv);
  Board& lowHole = run.cell(0, 1);
  Board& topHole = run.cell(0, 3);
  Board& middle = run.cell(0, 2);
  EXPECT_FALSE(topHole.panel->allowsGravity()) << "the cell beyond is filled";
  // Emptying (0, 2) opens the upper hole, which now also asks for a replacement to pass down. The
  // lower hole stays shut because the cell below it is still filled.
  middle.piece()->removePiece();
  EXPECT_TRUE(topHole.panel->allowsGravity());
  EXPECT_TRUE(topHole.replacementNeeded());
  EXPECT_FALSE(lowHole.panel->allowsGravity());
  run.cell(0, 0).piece()->removePiece();
  EXPECT_TRUE(lowHole.panel->allowsGravity());
  // Gravity up: the cells beyond are the ones above.
  run.gm().currentGravity = Gravity::UP;
  EXPECT_TRUE(lowHole.panel->allowsGravity()) << "the middle cell above is empty";
}

TEST(BoardPanel, PooledPanelVisualsComeFromAndGoBackToThePanelsPool) {
  kit::Level lv;
  lv.panels = "2 0 / 0 0";
  kit::BoardRun run(lv);
  // Switched on only after the board is built, so createPanels has to run again to fetch the
  // visuals from the pool.
  run.gm().usingPools = true;
  Board& frost = run.cell(0, 1);
  // A plain lookup would turn -1 into skin 1. The pooled path raises the durability to 0 first and
  // so takes frost_0.
  frost.panel->durability = -1;
  frost.panel->createPanels();
  engine::SpawnPool& pool = engine::PoolManager::pool("Panels");
  // Keeps its own hold on the object, to tell a visual returned to the pool from a destroyed one
  // after the panel has let go of it.
  engine::Ref<GameObject> front = frost.panel->frontPanel;
  ASSERT_TRUE(front);
  EXPECT_TRUE(pool.isSpawned(front.get()));
  EXPECT_EQ(front->name, "frost_0");
  EXPECT_EQ(frost.panel->durability, 0) << "a pooled front skin never shows a negative durability";
  EXPECT_EQ(front->transform()->localPosition().z, frost.localPos.z - 1) << "in front of the piece";
  frost.panel->destroyPanels();
  EXPECT_FALSE(frost.panel->frontPanel);
  // Still alive but no longer spawned: the object went back for reuse, and the pool lists it under
  // its skin's name.
  ASSERT_TRUE(front);
  EXPECT_FALSE(pool.isSpawned(front.get()));
  EXPECT_EQ(pool.despawnedCount("frost_0"), 1u);
}
