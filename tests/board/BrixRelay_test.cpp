// The board event relay and the lollipop tap that a panel click carries.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "effects/ComboPopUp.h"
#include "effects/LolipopAnim.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/prefs/ArrayPrefs.h"
#include "kinds/BasicPanel.h"

using engine::GameObject;

namespace {

// The log is one function-local static that the piece and panel probes share, so their entries
// keep the order of the calls. It outlives a test, which is why SetUp clears it first.
std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

// Refusing every match condition keeps the probe from claiming a match itself. The move entry
// holds only the cell's x, so two cells of one column log the same text.
struct PieceProbe : PieceDefinition {
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  void onPieceClicked(GamePiece&) override { calls().push_back("piece click"); }
  void onPlayerMove(Board& b) override { calls().push_back("piece move " + std::to_string(b.arrayRef[0])); }
};

// A panel that takes splashes; while the lollipop probes it, it only answers.
struct PanelProbe : BasicPanel {
  int splashes = 0;
  void onPanelClicked(BoardPanel& bp) override {
    calls().push_back("panel click");
    PanelDefinition::onPanelClicked(bp);
  }
  void onPlayerMove(BoardPanel& bp) override {
    calls().push_back("panel move " + std::to_string(bp.cell()->arrayRef[0]));
  }
  // Answering true without counting during the probe separates the question from the hit: splashes
  // and durability change only on a call made while LolyPopInActive is false.
  bool splashDamage(BoardPanel& bp) override {
    if (LolipopAnim::LolyPopInActive) return true;
    ++splashes;
    bp.durability -= 1;
    return true;
  }
};

// Members initialise in declaration order, so lv must stay above run, which is built from it. The
// level is two by two cells.
struct RelayTest : ::testing::Test {
  kit::Level lv = [] {
    kit::Level l;
    l.panels = "00 / 00";
    return l;
  }();
  kit::BoardRun run{lv};
  PieceProbe* piece = nullptr;
  PanelProbe* panel = nullptr;
  void SetUp() override {
    calls().clear();
    auto* holder = GameObject::create("probes");
    piece = holder->addComponent<PieceProbe>();
    panel = holder->addComponent<PanelProbe>();
    // Only cell (1, 0) carries the probes. The other cells stay silent in the log, and (0, 0)
    // keeps its ordinary panel for the lollipop's refusal case.
    Board& c = run.cell(1, 0);
    c.piece()->pd = piece;
    c.panel->pnd = panel;
  }
};

}  // namespace

TEST_F(RelayTest, ClicksReachThePieceThenThePanel) {
  BrixRelay::onPieceClick(1, 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"piece click", "panel click"}));
  calls().clear();
  BrixRelay::onPanelClick(1, 0);
  BrixRelay::onPieceClick(7, 7);  // outside the grid: nothing
  EXPECT_EQ(calls(), (std::vector<std::string>{"panel click"}));
  EXPECT_EQ(BrixRelay::onScoreIssue(37), 37);
}

TEST_F(RelayTest, APlayerMoveReachesEveryCellInOrder) {
  run.cell(1, 1).piece()->pd = piece;
  run.cell(1, 1).panel->pnd = panel;
  run.cell(1, 1).piece()->removePiece();  // an empty cell: only its panel hears of the move
  BrixRelay::onPlayerMove();
  // Cell (1, 0) logs its piece and then its panel, and the emptied (1, 1) adds one panel entry. A
  // fourth entry would mean the removed piece was still told of the move.
  EXPECT_EQ(calls(), (std::vector<std::string>{"piece move 1", "panel move 1", "panel move 1"}));
}

TEST_F(RelayTest, TheLollipopHitsAPanelThatTakesSplashesLater) {
  Board& c = run.cell(1, 0);
  c.panel->durability = 2;
  Extrapack_btns::selectedPowerIs = StoreManager::LOLYPOP;
  // One lollipop is held in slot 0, so this click uses up the last one: the count goes from 1 to 0
  // both in memory and in the stored array.
  ExtraPack::powerPacks = {1, 0, 0, 0, 0, 0, 0, 0};
  BrixRelay::onPanelClick(1, 0);
  EXPECT_EQ(ExtraPack::powerPacks[0], 0);
  EXPECT_EQ(engine::ArrayPrefs::getIntArray(StoreManager::inboosterkey)[0], 0);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
  EXPECT_FALSE(LolipopAnim::LolyPopInActive);
  EXPECT_EQ(panel->pannelposi, c.piece()->position);
  EXPECT_EQ(panel->splashes, 0) << "the probe changes nothing";
  // The click spends the booster at once but the hit comes later. Nothing has landed at 1.7 s, and
  // by 1.9 s one splash has taken durability from 2 to 1.
  run.h().advance(1.7);
  EXPECT_EQ(panel->splashes, 0);
  run.h().advance(0.2);
  EXPECT_EQ(panel->splashes, 1);
  EXPECT_EQ(c.panel->durability, 1);
}

TEST_F(RelayTest, TheLollipopChangesNothingWithoutACountOrOnAPanelThatTakesNoSplash) {
  Extrapack_btns::selectedPowerIs = StoreManager::LOLYPOP;
  ExtraPack::powerPacks = {0, 0, 0, 0, 0, 0, 0, 0};
  BrixRelay::onPanelClick(1, 0);
  // Two seconds outlast the delay of a real hit, which lands before 1.9 s, so a splash still at
  // zero means none was started.
  run.h().advance(2);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, StoreManager::LOLYPOP) << "stays armed";
  EXPECT_EQ(panel->splashes, 0);
  // A basic panel takes no splash: count, selection and panel stay.
  ExtraPack::powerPacks[0] = 3;
  BrixRelay::onPanelClick(0, 0);
  run.h().advance(2);
  EXPECT_EQ(ExtraPack::powerPacks[0], 3);
  EXPECT_EQ(Extrapack_btns::selectedPowerIs, StoreManager::LOLYPOP);
  EXPECT_FALSE(LolipopAnim::LolyPopInActive);
}

TEST_F(RelayTest, AComboOfFourShowsThePraiseAsARoutineOfTheBoard) {
  auto* popup = GameObject::create("ComboPopUp")->addComponent<ComboPopUp>();
  // The popup needs a frame before ComboPopUp::obj refers to it. The assertion stops the test here
  // if it does not, as the later checks rely on that reference.
  run.h().frames(1);
  ASSERT_EQ(ComboPopUp::obj.get(), popup);
  GameManager& gm = run.gm();
  gm.currentCombo = 3;
  BrixRelay::onBoardStabilize();
  EXPECT_FALSE(popup->isShowingAlready) << "three in a row is not praised";
  gm.currentCombo = 4;
  BrixRelay::onBoardStabilize();
  EXPECT_TRUE(popup->isShowingAlready);
  EXPECT_EQ(gm.maxCombo, 4);
  EXPECT_EQ(gm.currentCombo, 0);
  auto& routines = engine::Engine::current().routines();
  // The count is taken while the praise is showing. Stopping the popup's own routines leaves it
  // unchanged, so the praise runs under another owner and does not end with the popup.
  const size_t running = routines.count();
  popup->stopAllRoutines();
  EXPECT_EQ(routines.count(), running) << "not the popup's routine";
  // The popup going while the board's routine shows it is safe.
  engine::destroy(popup->gameObject());
  run.h().advance(2.5);
  EXPECT_EQ(ComboPopUp::obj.get(), nullptr);
}
