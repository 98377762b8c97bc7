// The help popups: the settings panel's list shown in its order over the map, the level's help holding the
// game and its clock until it ends, and the ways a list ends.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "board/BoardTestKit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/SettingPageAnim.h"
#include "shell/SettingPanel.h"
#include "shell/services/commonData.h"
#include "support/HarnessInput.h"
#include "tutorial/Help.h"
#include "tutorial/HelpManager.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Dereferences the instance, so it may be used only once a scene with a help manager has loaded.
// The fixture below asserts that in SetUp.
HelpManager& manager() { return *HelpManager::Instance(); }
GameObject* rootChild(const char* name) { return manager().helpRoot()->transform()->find(name)->gameObject(); }
// Lists the kind of every demo found in the scene, not just the newest, so comparing it with a
// list of one also shows that the previous popup's demo has gone.
std::vector<HelpOf> demosShown() {
  std::vector<HelpOf> kinds;
  for (Help* h : GameObject::findObjectsOfType<Help>()) kinds.push_back(h->HelpType);
  return kinds;
}

// Opens the map with the statics reset on both sides of the test. A failed ASSERT in SetUp makes
// gtest skip the test body, so the tests can use the panel and the manager without checking them
// again.
struct SettingsHelp : ::testing::Test {
  harness::Harness h{1, 0.02f};
  void SetUp() override {
    app::GameSession::resetStatics();
    scenes::registerAll(h.engine());
    PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
    h.engine().loadScene("LevelSelection");
    h.frames(3);
    ASSERT_NE(SettingPanel::Instance(), nullptr);
    ASSERT_NE(HelpManager::Instance(), nullptr);
  }
  void TearDown() override { app::GameSession::resetStatics(); }
  // Through the settings sheet's help button, as the player opens it.
  void openFromSettings() {
    // The sheet gets two seconds to come in before its button is looked up and clicked. An ASSERT
    // that fails in this helper returns from the helper only; the calling test goes on to its own
    // checks.
    SettingPanel::Instance()->OpenPanel(0);
    h.advance(2);
    engine::Transform* button = SettingPanel::Instance()->transform()->find("Sheet/SettingsPage/Help");
    ASSERT_NE(button, nullptr);
    harness::clickUI(button->gameObject());
  }
  // Runs until a popup's content shows; its number.
  int next() {
    // The limit of 100 frames keeps a list that never shows from hanging the test; the result is
    // then 0. If a popup is already up no frame runs and its number comes back, so a caller must
    // have dismissed the last one first.
    for (int i = 0; i < 100 && manager().shownHelp() == 0; ++i) h.frames(1);
    return manager().shownHelp();
  }
};

TEST_F(SettingsHelp, TheListShowsItsFifteenPopupsInOrderEachWithItsDemo) {
  openFromSettings();
  EXPECT_TRUE(GameManager::gamePaused);
  // Help 9 comes twice, after 4 and after 5, so the fifteen popups need only fourteen entries in
  // the map below.
  const std::vector<int> order = {1, 2, 7, 3, 8, 11, 4, 9, 5, 9, 6, 10, 14, 15, 16};
  // Each number's demo kind, as the popups teach the moves.
  const std::map<int, HelpOf> demo = {{1, HelpOf::THREE_MATCH},       {2, HelpOf::HORIZONTAL},    {3, HelpOf::HORIZONTAL_USE},
                                      {4, HelpOf::T_SHAPE},           {5, HelpOf::TORL_USE},      {6, HelpOf::FIVEPOWER},
                                      {7, HelpOf::VERTICAL},          {8, HelpOf::VERTICAL_USE},  {9, HelpOf::L_SHAPE},
                                      {10, HelpOf::FIVEPOWER_USE},    {11, HelpOf::HORIZ_VERT_MERGE},
                                      {14, HelpOf::HORIZ_T_MERGE},    {15, HelpOf::VERT_T_MERGE}, {16, HelpOf::FIVE_H_MERGE}};
  std::vector<int> shown;
  for (size_t i = 0; i < order.size(); ++i) {
    const int n = next();
    shown.push_back(n);
    ASSERT_EQ(n, order[i]) << "popup " << i;
    EXPECT_EQ(commonData::isPopupOpened, i == 0) << "only the first popup of a list counts as open, popup " << i;
    if (n != 1) {
      EXPECT_TRUE(manager().HelpBG->activeSelf()) << "help " << n << " has the background";
    }
    // The popup's number can show before its demo is ready, so two frames pass before the demos
    // are listed.
    h.frames(2);
    EXPECT_EQ(demosShown(), std::vector<HelpOf>{demo.at(n)}) << "help " << n;
    harness::tap(rootChild("HelpContinue"));
  }
  EXPECT_EQ(shown, order);
  // The game resumes and the demo goes with the last tap itself, with no frame in between; only
  // the frame's slide out needs the time given below.
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_TRUE(demosShown().empty());
  h.advance(0.7);
  EXPECT_FALSE(manager().helpRoot()->activeSelf()) << "the frame slid back and the popups' root went";
  EXPECT_FALSE(BackButton::OnStack(manager().gameObject()));
}

TEST_F(SettingsHelp, TheDemoLoopsTheSamePicture) {
  openFromSettings();
  ASSERT_EQ(next(), 1);
  h.frames(2);
  Help* demo = GameObject::findObjectOfType<Help>();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(demo->isInstantiated);
  // A copy, so the later comparison with demo->piecesPositions tells whether the loop changed the
  // places it starts from.
  const std::vector<engine::Vector3> start = demo->piecesPositions;
  const size_t moving = static_cast<size_t>(demo->randVal);
  // The same picture: the pieces that stand stay on their places, the one that moves sets off from its own.
  const auto samePicture = [&] {
    for (size_t i = 0; i < demo->pieces.size(); ++i) {
      const engine::Vector3 p = demo->pieces[i]->transform()->localPosition();
      EXPECT_TRUE(demo->pieces[i]->activeSelf()) << "piece " << i;
      // The mover of a line of three travels straight up or down, and may already have set off
      // when the picture is checked. Its y is therefore left out and only its x compared.
      if (i != moving) {
        EXPECT_EQ(p, start[i]) << "piece " << i;
      }
      EXPECT_FLOAT_EQ(p.x, start[i].x) << "piece " << i;
    }
  };
  samePicture();
  // The checks fall 0.6, 1.6 and 2.2 seconds after the first picture: burst, whole again, burst
  // again. The loop has to restart between the first two.
  h.advance(0.6);
  EXPECT_FALSE(demo->pieces.at(moving)->activeSelf()) << "the matched line burst after the move";
  h.advance(1.0);
  samePicture();
  EXPECT_EQ(demo->piecesPositions, start);
  h.advance(0.6);
  EXPECT_FALSE(demo->pieces.at(moving)->activeSelf()) << "and bursts again";
}

TEST_F(SettingsHelp, CloseOrTheBackKeyDropsTheRestOfTheList) {
  openFromSettings();
  ASSERT_EQ(next(), 1);
  harness::tap(rootChild("HelpContinue"));
  ASSERT_EQ(next(), 2);
  // The list holds the popups still to come, so with help 2 up thirteen are waiting, and the back
  // key must clear them all, not just close the one shown.
  harness::pressBack();
  EXPECT_EQ(manager().shownHelp(), 0);
  EXPECT_TRUE(manager().currentLevelHelps.empty());
  EXPECT_FALSE(GameManager::gamePaused);
  // A second passes so that a popup scheduled before the key press would have time to appear.
  h.advance(1);
  EXPECT_EQ(manager().shownHelp(), 0) << "nothing more comes";
  // Open again: the list starts over, and the close button ends it too.
  openFromSettings();
  ASSERT_EQ(next(), 1);
  harness::tap(rootChild("HelpClose"));
  EXPECT_EQ(manager().shownHelp(), 0);
  EXPECT_TRUE(manager().currentLevelHelps.empty());
}

TEST(OlderSettingsHelp, TheOlderSettingsPageOpensTheSameList) {
  harness::Harness h{1, 0.02f};
  app::GameSession::resetStatics();
  scenes::registerAll(h.engine());
  // Set after the statics are reset and before the scene loads, so that the load already finds the
  // older map chosen.
  scenes::MapGeneration::older = true;
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  h.engine().loadScene("LevelSelection");
  h.frames(3);
  SettingPageAnim* pages = GameObject::findObjectOfType<SettingPageAnim>(true);
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(HelpManager::Instance(), nullptr);
  pages->ShowHelp();
  EXPECT_TRUE(GameManager::gamePaused);
  h.advance(0.6);
  EXPECT_EQ(manager().shownHelp(), 1);
  // The popup on screen has left the list: help 1 is up and the other fourteen numbers wait in
  // order.
  EXPECT_EQ(std::vector<int>(manager().currentLevelHelps.begin(), manager().currentLevelHelps.end()),
            (std::vector<int>{2, 7, 3, 8, 11, 4, 9, 5, 9, 6, 10, 14, 15, 16}));
  app::GameSession::resetStatics();
}

struct LevelHelp : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  // Only the help number and the time limit vary between the tests; a timebase of 0 stands for a
  // level without a clock. The hint flag is a static that outlives the run, so TearDown lowers it
  // again.
  void open(int showhelp, bool timed) {
    kit::Level lv;
    lv.panels = "000000 / 000000 / 000000 / 000000 / 000000 / 000000";
    lv.colours = lv.panels;
    lv.attrs = {{"preMatch", "1"}, {"showhelp", std::to_string(showhelp)}, {"timebase", timed ? "60" : "0"}};
    run = std::make_unique<kit::BoardRun>(lv, 1, kit::Hint::Run);
    SETTINGUTILS::Hint = true;
  }
  void TearDown() override {
    run.reset();
    SETTINGUTILS::Hint = false;
  }
  // Takes a moment on the game's clock, not a duration: until(9) after until(5.5) advances 3.5
  // seconds. The moment must lie ahead of the present time.
  void until(double t) { run->h().advance(t - engine::Time::time); }
  // Counts up from 0, so a clock that has not started reads exactly 0. It needs a level in play.
  static float clock() { return WinningConditions::inPlay()->timeKeeper; }
};

TEST_F(LevelHelp, TheClockStartsOnlyWhenTheHelpEnds) {
  open(7, true);
  until(5.5);
  ASSERT_EQ(manager().shownHelp(), 23) << "showhelp 7 asks for help 23";
  EXPECT_FALSE(manager().HelpBG->activeSelf()) << "a level's first popup has no background";
  EXPECT_TRUE(GameManager::gamePaused);
  until(9);
  EXPECT_EQ(clock(), 0) << "the clock waits while the help is up";
  EXPECT_FALSE(run->gm().boardCheckStarted);
  harness::tap(rootChild("HelpContinue"));
  EXPECT_FALSE(GameManager::gamePaused);
  // This is 3.2 seconds after the tap, while the clock need only pass 1, which leaves time for the
  // HUD to come in first.
  until(12.2);
  EXPECT_GT(clock(), 1) << "the clock runs once the help ended";
  EXPECT_TRUE(run->gm().boardCheckStarted) << "the HUD came in and the board plays";
}

TEST_F(LevelHelp, ThePairAskedForWithItsBackgroundShowsBothThenResumes) {
  open(25, false);
  until(5.5);
  ASSERT_EQ(manager().shownHelp(), 39);
  harness::tap(rootChild("HelpContinue"));
  run->h().frames(2);
  EXPECT_EQ(manager().shownHelp(), 1);
  EXPECT_FALSE(manager().HelpBG->activeSelf()) << "help 1 is shown without the background";
  harness::tap(rootChild("HelpContinue"));
  // This level has no time limit, so the board's own start, checked below, shows that play
  // resumed.
  EXPECT_FALSE(GameManager::gamePaused);
  until(8);
  EXPECT_TRUE(run->gm().boardCheckStarted);
}

TEST_F(LevelHelp, AHelpNumberWithoutContentResumesAtOnce) {
  open(0, true);
  run->takeDownHint();
  // Paused by hand after the hint is down, so the flag can be lowered only by StartHelp. It is
  // read with no frame in between, which makes the resume part of the call itself.
  GameManager::gamePaused = true;
  manager().StartHelp("99", false);
  EXPECT_FALSE(GameManager::gamePaused);
  EXPECT_EQ(manager().shownHelp(), 0);
  until(engine::Time::time + 2.1);
  EXPECT_GT(clock(), 0) << "the level's clock started";
}

}  // namespace
