// The goal hint that opens each level: it holds the level paused, swings out after three seconds and then
// either starts the board's loops or hands the level to its help.
#include <gtest/gtest.h>

#include <tuple>

#include "board/BoardTestKit.h"
#include "board/PieceTracker.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/languageSetup.h"
#include "shell/services/SETTINGUTILS.h"

namespace {

using engine::GameObject;

// What the help hook set in open() last received; calls tells a hook that never ran from one that
// ran with empty ids.
struct HelpCall {
  std::string ids;
  bool needBG = false;
  int calls = 0;
};

// Tests build a level with its goal hint running, move the clock with until() and then read the
// panel, the pause flag and whether the board's loops have begun.
struct GoalHint : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  HelpCall help;
  engine::Ref<GameObject> stray;

  // help is not cleared here, so a test that opens several levels in a loop adds up its calls over
  // all of them.
  void open(int showhelp, bool hints = true) {
    kit::Level lv;
    lv.panels = "0000 / 0000 / 0000 / 0000";
    lv.colours = "0000 / 0000 / 0000 / 0000";
    lv.attrs = {{"preMatch", "0"}, {"showhelp", std::to_string(showhelp)}};
    run = std::make_unique<kit::BoardRun>(lv, 1, kit::Hint::Run);
    // The help is decided as the hint closes, 4 s in.
    SETTINGUTILS::Hint = hints;
    WinningConditions::startHelp = [this](const std::string& ids, bool bg) {
      help.ids = ids;
      help.needBG = bg;
      ++help.calls;
    };
    // A stray visual on a filled cell: the board's gravity loop hides it on its first pass.
    auto* g = GameObject::create("stray");
    g->transform()->setParent(run->gm().transform());
    g->addComponent<PieceTracker>()->arrayRef = {1, 1};
    stray = g;
  }
  // The hook captures this fixture and is static, as is the Hint switch; left set, both would
  // reach into the next test, the hook with a dangling pointer.
  void TearDown() override {
    run.reset();
    WinningConditions::startHelp = nullptr;
    SETTINGUTILS::Hint = false;
  }
  WinningConditions& popup() { return *WinningConditions::obj; }
  GameObject& panel() { return *popup().TargetHintParent; }
  // Turns true when the gravity loop has hidden the stray. Without a stray it reads false, so a
  // board that was never opened cannot pass for a running one.
  bool loopsRunning() { return stray && !stray->activeSelf(); }
  // Runs until the simulated clock since the scene opened reaches t.
  void until(double t) { run->h().advance(t - engine::Time::time); }
};

// Each probe sits between two events: 3.4 is just before the swing out begins at 3.5, 3.9 is
// inside it, 4.2 follows the close at 4, 4.8 follows the loops' start at 4.5 and 5.2 follows the
// hiding at 5. The times must rise, since until() advances by the difference from the current
// time.
TEST_F(GoalHint, OpensPausedSwingsOutAtItsTimeThenStartsTheLoops) {
  open(0);
  ASSERT_TRUE(WinningConditions::obj);
  EXPECT_TRUE(popup().hintOpen());
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_TRUE(GameManager::gamePaused);
  until(2.2);
  EXPECT_NEAR(panel().transform()->localPosition().x, 0, 0.01) << "swung in by 2 s";
  EXPECT_NEAR(panel().transform()->localEulerAngles().z, 0, 0.01);
  until(3.4);
  EXPECT_NEAR(panel().transform()->localPosition().x, 0, 0.01) << "stays until 3 s and half a second more";
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_FALSE(loopsRunning());
  until(3.9);
  EXPECT_GT(panel().transform()->localPosition().x, 0.01) << "swinging out";
  EXPECT_FALSE(loopsRunning()) << "the loops wait for the popup to close";
  until(4.2);
  EXPECT_FALSE(GameManager::gamePaused) << "play resumes at 4 s";
  EXPECT_FALSE(run->gm().transparentBg->activeSelf());
  until(4.8);
  EXPECT_TRUE(loopsRunning()) << "ShowUIElements starts the board half a second later";
  EXPECT_TRUE(panel().activeSelf());
  until(5.2);
  EXPECT_FALSE(panel().activeSelf()) << "hidden at 5 s";
  EXPECT_FALSE(popup().hintOpen());
  EXPECT_EQ(help.calls, 0);
}

TEST_F(GoalHint, LevelWithAHelpNumberRunsItsHelpInsteadOfPlay) {
  open(5);
  // Switched on by hand so that the last checks can tell whether closing the hint turned it off or
  // left it for the help.
  run->gm().transparentBg->setActive(true);
  // Well past 4.5 s, when play would have started the loops, so finding them idle means they were
  // held back and not merely late.
  until(6);
  EXPECT_EQ(help.calls, 1);
  EXPECT_EQ(help.ids, "21");
  EXPECT_FALSE(help.needBG);
  EXPECT_FALSE(loopsRunning()) << "the help starts the level when it ends";
  EXPECT_TRUE(run->gm().transparentBg->activeSelf()) << "the help's steps stand on the dark layer";
  EXPECT_FALSE(panel().activeSelf());
}

// The two ways to end up without a help: number 5 has ids but hints are off, while 16 and 26 have
// hints on but map to empty ids.
TEST_F(GoalHint, HelpNumberWithHintsOffOrWithoutHelpStartsPlay) {
  for (auto [showhelp, hints] : {std::pair{5, false}, {16, true}, {26, true}}) {
    SCOPED_TRACE(showhelp);
    open(showhelp, hints);
    run->gm().transparentBg->setActive(true);
    until(5.5);
    EXPECT_EQ(help.calls, 0);
    EXPECT_TRUE(loopsRunning());
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_FALSE(run->gm().transparentBg->activeSelf()) << "no help: the dark layer goes";
    // The old board must go before open() builds the next. Assigning to run would construct the
    // new board first and destroy the old one afterwards, so two would exist at once.
    run.reset();
  }
}

TEST(GoalHintEntries, FiveEntriesFillTheFirstRowThenCentreTheSecond) {
  harness::Harness h(1);
  WinningConditions& wc = *GameObject::create("wc")->addComponent<WinningConditions>();
  wc.totalTargets = 5;
  const std::vector<std::array<float, 2>> icons = {{-3.5f, -0.5f}, {0, -0.5f}, {3.5f, -0.5f}, {-1.8f, -3.7f}, {1.8f, -3.7f}};
  // Entries count from -1, so c + 1 is the index into icons. For example, c = 3 is the fifth
  // entry: its icon stands at (1.8, -3.7) and its number 1.6 lower, at (1.8, -5.3).
  for (int c = -1; c < 4; ++c) {
    auto* img = GameObject::create("img");
    auto* number = GameObject::create("number");
    wc.setTargetPosition(img, number, c);
    const auto& want = icons[static_cast<size_t>(c + 1)];
    EXPECT_NEAR(img->transform()->localPosition().x, want[0], 1e-4) << c;
    EXPECT_NEAR(img->transform()->localPosition().y, want[1], 1e-4) << c;
    EXPECT_NEAR(number->transform()->localPosition().x, want[0], 1e-4) << c;
    EXPECT_NEAR(number->transform()->localPosition().y, want[1] - 1.6f, 1e-4) << c;
  }
}

// One goal kind puts the holder at x = 3, two put it at 1.5. The other kinds are switched off and
// the total zeroed first, so the recount covers just the flags set here, and it has to come before
// the holder is placed.
TEST_F(GoalHint, TheHolderCentresOneOrTwoEntries) {
  for (auto [merge, chars, x] : {std::tuple{true, false, 3.0f}, {true, true, 1.5f}}) {
    open(0);
    WinningConditions& wc = *WinningConditions::obj;
    wc.ismergeGame = merge;
    wc.isCharGame = chars;
    wc.isGetTypesGame = false;
    wc.isGetPowerUpTypesGame = false;
    wc.isTreasureGame = false;
    popup().totalTargets = 0;
    popup().findTotalTargets();
    popup().ShowHintTarget();
    EXPECT_NEAR(popup().HintTargetHolder->transform()->localPosition().x, x, 1e-4) << chars;
    run.reset();
  }
}

// The argument chooses whether the goals line follows the score and limit. Texts are compared
// exactly, including the two spaces after 25 in the moves form with a goals line.
TEST(GoalHintSentence, ScoreAndLimitsThenTheGoalsLine) {
  harness::Harness h(1);
  auto* g = GameObject::create("wc");
  WinningConditions& wc = *g->addComponent<WinningConditions>();
  WinningConditions::allowedMoves = 25;
  wc.scoreToReach = 900;
  wc.isTimerGame = false;
  EXPECT_EQ(wc.hintSentence(false), "score 900 in 25 moves") << "no language service: the keys";
  EXPECT_EQ(wc.hintSentence(true), "score 900 in 25  moves\nand clctObj");
  wc.isTimerGame = true;
  wc.TimeGiven = 90;
  EXPECT_EQ(wc.hintSentence(false), "score 900 in 90 sec");
  EXPECT_EQ(wc.hintSentence(true), "score 900 in 90 sec\nand clctObj");
  // Through the language service, in the player's language (English here).
  engine::PlayerPrefs::setString(languageSetup::kLanguagePref, "english");
  GameObject::create("lang")->addComponent<languageSetup>();
  ASSERT_TRUE(languageSetup::langObj);
  wc.isTimerGame = false;
  EXPECT_EQ(wc.hintSentence(true), "Score 900 in 25  Moves\nand Collect the objects");
  // The move limit and langObj are static and would outlive this test's harness.
  WinningConditions::resetStatics();
  languageSetup::resetStatics();
}

TEST_F(GoalHint, WithoutAScoreTargetTheGoalsLineIsInThePlayersLanguage) {
  for (auto [language, expected] : {std::pair{"english", "Collect the objects "}, {"chinese", "收集目标 "}}) {
    SCOPED_TRACE(language);
    kit::Level lv;
    // With no score to reach, the sentence about score and limits has no place and the goals line
    // stands alone.
    lv.attrs = {{"score", "0"}};
    run = std::make_unique<kit::BoardRun>(lv, 1, kit::Hint::Run);
    engine::PlayerPrefs::setString(languageSetup::kLanguagePref, language);
    // Any earlier service is dropped before the new one is made under the changed preference. The
    // board is already open by then, so ShowHintTarget() is called again to write the text in that
    // language.
    languageSetup::resetStatics();
    GameObject::create("lang")->addComponent<languageSetup>();
    popup().ShowHintTarget();
    ASSERT_TRUE(popup().collectTargetTxt);
    EXPECT_EQ(popup().collectTargetTxt->text, expected);
    run.reset();
    languageSetup::resetStatics();
  }
}

TEST(GoalHintHelpIds, TableOfHelpNumbers) {
  struct Case {
    int showhelp;
    const char* ids;
    bool bg;
  };
  for (const Case& c : {Case{1, "", false}, {2, "18", false}, {10, "26", false}, {11, "17", false},
                        {16, "", false}, {22, "31", false}, {24, "38", false}, {25, "39#1", true},
                        {26, "", false}}) {
    // Starts false for every case, so the true that 25 sets cannot carry over into 26.
    bool bg = false;
    EXPECT_EQ(WinningConditions::helpIdsFor(c.showhelp, bg), c.ids) << c.showhelp;
    EXPECT_EQ(bg, c.bg) << c.showhelp;
  }
}

// Number 17 gives its help only if the current level equals the highest unlocked one and its saved
// LFC count is zero; the steps break one condition at a time.
TEST(GoalHintHelpIds, HelpSeventeenOnlyOnTheFirstTryOfTheNewestLevel) {
  harness::Harness h(1);
  TeskLevelParserXML::currentLevel = 12;
  engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 12);
  bool bg = false;
  EXPECT_EQ(WinningConditions::helpIdsFor(17, bg), "32");
  engine::PlayerPrefs::setInt("LFC12", 1);
  EXPECT_EQ(WinningConditions::helpIdsFor(17, bg), "") << "failed before";
  // Back to zero, so the empty result below can come only from level 12 being behind the unlocked
  // 13.
  engine::PlayerPrefs::setInt("LFC12", 0);
  engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 13);
  EXPECT_EQ(WinningConditions::helpIdsFor(17, bg), "") << "an older level";
}

}  // namespace
