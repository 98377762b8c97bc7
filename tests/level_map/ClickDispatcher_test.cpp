// The older screens' click dispatcher: which steps each name runs (recorded), the two guards, the
// conditions of the rows, the press step's punch and wait, the coin packs, the rewarded video's rest and
// the empty-lives reaction of the older map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/VideoAds.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "level_map/LoadLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/onMouseDownFun.h"
#include "level_screens/LcAnim.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/FBMainMenu.h"
#include "social/FriendsList.h"
#include "social/SliderControlHorizontal.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::platform::VideoAds;
using Steps = std::vector<std::string>;

namespace {

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSession::resetStatics();
    // The lambda holds `this`, so it must not stay installed once the fixture is gone.
    onMouseDownFun::recorder = [this](const std::string& step) { ran.push_back(step); };
  }
  void TearDown() override {
    onMouseDownFun::resetStatics();
    // These flags are static and outlive the fixture. One left set would hold back rows in
    // whichever test runs next.
    gameConfigs::ismoreGamesShowing = false;
    FBMainMenu::IsFBPopupOpened = false;
    TargetBoard::IsHelpShowing = false;
    WinningConditions::Maxlevelplayed = false;
    GameManager::gamePaused = false;
    VideoAds::reset();
    app::GameSession::resetStatics();
  }
  Steps click(const std::string& name) {
    // The record starts empty for a click, so the returned list is the steps of this name and not
    // those of earlier clicks.
    ran.clear();
    onMouseDownFun::AfterClick(name);
    return ran;
  }
  Steps ran;
};

TEST_F(Dispatcher, EachNameRunsItsOwnRow) {
  // The lists are compared whole, so order and repeats count: "Quit_No" has to set the pause to
  // false both before and after it hides the board.
  const std::vector<std::pair<std::string, Steps>> cases = {
      {"ExtiYes", {"quit"}},
      {"Quit_No", {"paused:false", "QuitBoard.HideQuitBoard", "paused:false"}},
      {"Quit_Yes", {"fadeOn", "QuitBoard.HideQuitBoard", "paused:true", "PopUpNavigator.ShowLevelFail", "quitEvent"}},
      {"Menu_Play", {"hidePlusOne", "click", "Menu.CloudAnim"}},
      {"TR_Play", {"LController.ShowPieces", "hideStrip", "forgetFriendBest", "fadeOn", "load:InGame"}},
      {"TR_Close", {"hideStrip", "LController.isEnabled", "LController.ShowPieces", "sound5:0", "TargetBoard.HideTarget"}},
      {"LifesPlus", {"TargetBoard.ShowLifespage"}},
      {"Spin_Plus", {"Spinit.bet:+"}},
      {"Spin_Minus", {"Spinit.bet:-"}},
      {"Setting_HomeBT", {"fadeOn", "load:Menu"}},
      {"buy_0.99", {"coins:25"}},
      {"buy_99.99", {"coins:3175"}},
      {"Plus", {"clickBtName", "BoosterPanel.DisplayBooster"}},
      {"HomeBT", {"QuitBoard.HideQuitBoard", "paused:false", "fadeOn", "load:Menu"}},
      {"endgame", {"EndCLick", "PopUpNavigator.OkClicked:0"}},
      {"Skip_Level_No", {"PopUpNavigator.HideSkipLevelBoard", "EndCLick", "PopUpNavigator.OkClicked:0"}},
      {"keepmoving", {"isContinuedGame", "PopUpNavigator.KeepPlayingClicked"}},
      {"LC_Next", {"hidePlusOne", "hideStrip", "LController.isnextClicked", "fadeOn", "load:LevelSelection"}},
      {"LC_Close",
       {"hidePlusOne", "sound5:0", "hideStrip", "fadeOn", "LController.ChallengeMode=false", "load:LevelSelection"}},
      {"LF_Replay", {"hideStrip", "replay"}},
      {"LF_Close", {"sound5:0", "hideStrip", "fadeOn", "LController.ChallengeMode=false", "load:LevelSelection"}},
      {"GoldBoxCLose", {"GoldCoinBox.ShowGoldBox", "sound5:8"}},
      // A switch shows the state it is in: pressing "on" turns it off.
      {"Sound_On", {"TargetBoard.switch:SoundOff"}},
      {"Notific_Off", {"TargetBoard.switch:Notific_On"}},
      {"Hints_On", {"TargetBoard.switch:HintsOff"}},
      {"iMusic_Off", {"PopUpNavigator.switch:MusicOn"}},
      {"UpdateBT", {"storeAnlyticsData:updating"}},
      // Names match exactly and case-sensitively; unknown names do nothing.
      {"lc_next", {}},
      {"LC_Next ", {}},
      {"", {}},
  };
  for (const auto& [name, steps] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(click(name), steps);
  }
}

TEST_F(Dispatcher, EveryStepOfTheTableIsOneTheLibraryKnows) {
  const std::vector<std::string> names = onMouseDownFun::names();
  // The lower bound keeps the test from passing on an empty or cut table, where the loop below
  // would have little or nothing to check.
  EXPECT_GE(names.size(), 80u);
  for (const std::string& name : names) {
    const onMouseDownFun::Row* row = onMouseDownFun::rowOf(name);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->steps.empty()) << name;
    // Steps are plain strings, so a misspelt one still compiles. Asking the library about each
    // step of a row finds it without running the step.
    for (const std::string& step : row->steps) EXPECT_TRUE(onMouseDownFun::stepKnown(step)) << name << ": " << step;
  }
}

TEST_F(Dispatcher, TheMoreGamesPageAndAFriendsPopupLeaveOnlyTheFirstGroupActing) {
  for (bool moreGames : {true, false}) {
    SCOPED_TRACE(moreGames ? "more-games page" : "friends popup");
    // One flag is set at a time, which shows that either of the two is enough to hold the later
    // rows back.
    gameConfigs::ismoreGamesShowing = moreGames;
    FBMainMenu::IsFBPopupOpened = !moreGames;
    EXPECT_EQ(click("ExtiYes"), Steps{"quit"});
    EXPECT_EQ(click("Quit_No").size(), 3u);
    EXPECT_EQ(click("FBpopClose"), Steps{"TargetBoard.HideFbPopup"});
    EXPECT_EQ(click("Unlimited_close"), Steps{"Menu.HideUnlimitedPopup"});
    for (const char* b : {"Menu_Play", "LC_Next", "buy_0.99", "Ingame_Exit", "Sound_On", "VideoBtn"})
      EXPECT_EQ(click(b), Steps{}) << b;
  }
  gameConfigs::ismoreGamesShowing = false;
  FBMainMenu::IsFBPopupOpened = false;
  // With both flags clear the same name runs its three steps again, so the empty results above
  // came from the guards and not from the name.
  EXPECT_EQ(click("Menu_Play").size(), 3u);
}

TEST_F(Dispatcher, RowsWithConditionsHoldBackWhileTheyFail) {
  WinningConditions::Maxlevelplayed = true;  // the map is about to move on to the newest level
  EXPECT_EQ(click("CoinsPlus"), Steps{});
  EXPECT_EQ(click("Setting_Btn"), Steps{});
  // LifesPlus shares no condition with the two rows above and runs while Maxlevelplayed is set.
  EXPECT_EQ(click("LifesPlus"), Steps{"TargetBoard.ShowLifespage"});
  WinningConditions::Maxlevelplayed = false;
  EXPECT_EQ(click("CoinsPlus"), (Steps{"click", "TargetBoard.ShowStorepage"}));

  EXPECT_EQ(click("Ingame_Exit"), (Steps{"paused:true", "buttonSound", "PausePanel.Open"}));
  GameManager::gamePaused = true;
  EXPECT_EQ(click("Ingame_Exit"), Steps{}) << "an already paused level";
  // The game is still marked as paused here: the pause holds back Ingame_Exit but not Exit. Help
  // on the screen, set next, holds back both.
  EXPECT_EQ(click("Exit"), (Steps{"buttonSound", "QuitBoard.ShowQuitBoard", "paused:true"}));
  GameManager::gamePaused = false;
  TargetBoard::IsHelpShowing = true;
  EXPECT_EQ(click("Ingame_Exit"), Steps{});
  EXPECT_EQ(click("Exit"), Steps{});

  // A beaten friend's notice comes before the complete page is left (and the challenge stays chosen).
  LcAnim::IsFBscoreBeated = true;
  EXPECT_EQ(click("LC_Next"), Steps{});
  EXPECT_EQ(click("LC_Close"), Steps{});
  LcAnim::IsFBscoreBeated = false;
  // The full row of six steps runs once the notice is gone, so the refusals before it came from
  // IsFBscoreBeated alone.
  EXPECT_EQ(click("LC_Close").size(), 6u);
}

// A sprite button of the older screens.
GameObject* button(const std::string& name) {
  GameObject* g = GameObject::create(name);
  auto* look = g->addComponent<engine::SpriteRenderer>();
  look->sprite = "button";
  g->addComponent<engine::BoxCollider2D>()->size = {1, 1};
  g->addComponent<onMouseDownFun>();
  return g;
}

TEST_F(Dispatcher, APressPunchesAndActsAfterAWaitUnlessPressingIsOff) {
  harness::Harness h;
  struct Case {
    const char* name;
    float punch;
  };
  // The size of the punch depends on the name: TR_Play swells by about 0.1 and LC_Next by about
  // 0.5.
  for (const Case c : {Case{"TR_Play", 0.1f}, Case{"LC_Next", 0.5f}}) {
    SCOPED_TRACE(c.name);
    GameObject* g = button(c.name);
    h.frames(1);
    ran.clear();
    g->getComponent<onMouseDownFun>()->onMouseDown();
    float biggest = 1;
    for (int i = 0; i < 12; ++i) {  // 0.24 s: the dispatch waits 0.3 s
      h.advance(0.02);
      biggest = std::max(biggest, g->transform()->localScale().x);
    }
    EXPECT_TRUE(ran.empty());
    // The scale is sampled every 0.02 s and can miss the exact peak, so the lower bound is half
    // the punch. For LC_Next the biggest sample must lie between 1.25 and 1.505.
    EXPECT_GT(biggest, 1 + c.punch * 0.5f);
    EXPECT_LT(biggest, 1 + c.punch * 1.01f);
    // This brings the time since the press to 0.34 s, just past the wait of 0.3 s.
    h.advance(0.1);
    EXPECT_FALSE(ran.empty());
    h.advance(0.5);
    EXPECT_NEAR(g->transform()->localScale().x, 1, 1e-3);
    engine::destroy(g);
  }
  GameObject* g = button("LC_Next");
  // With EnablePress off the row runs inside onMouseDown itself. No time passes between the press
  // and the check, and no tween is started.
  g->getComponent<onMouseDownFun>()->EnablePress = false;
  h.frames(1);
  ran.clear();
  g->getComponent<onMouseDownFun>()->onMouseDown();
  EXPECT_EQ(ran.size(), 5u) << "at once";
  EXPECT_FALSE(engine::TweenEngine::isTweening(g));
}

TEST(DispatcherActions, TheCoinPacksAddTheirCoins) {
  harness::Harness h;
  app::GameSession::resetStatics();
  const std::pair<const char*, int> packs[] = {{"buy_0.99", 25},   {"buy_4.99", 135},   {"buy_9.99", 275},
                                               {"buy_19.99", 575}, {"buy_49.99", 1475}, {"buy_99.99", 3175}};
  for (auto [name, coins] : packs) {
    SCOPED_TRACE(name);
    // The gain is measured as a difference because the coins of the packs before stay in the
    // balance.
    const int before = StoreManager::SHOWCOINS();
    // No recorder is installed in these tests, so AfterClick carries out the steps and the balance
    // really changes.
    onMouseDownFun::AfterClick(name);
    EXPECT_EQ(StoreManager::SHOWCOINS() - before, coins);
  }
  app::GameSession::resetStatics();
}

// Leaving the older board for a level hides the friends' strip and forgets the friend's best of the last
// level, so a later win is never measured against another level's friends.
TEST(DispatcherActions, PlayFromTheOlderBoardForgetsTheFriendsBestAndHidesTheStrip) {
  harness::Harness h;
  app::GameSession::resetStatics();
  GameObject* g = GameObject::create("strip");
  auto* strip = g->addComponent<SliderControlHorizontal>();
  SliderControlHorizontal::mee = strip;
  // Both values are set to what an earlier visit could have left, so the checks below show that
  // the click changed them: 900 becomes -1 and true becomes false.
  BeatenFriends::CurrentPlayerLevelBestScore = 900;
  FBMainMenu::ShoouldShowScores = true;
  onMouseDownFun::AfterClick("TR_Play");
  EXPECT_EQ(BeatenFriends::CurrentPlayerLevelBestScore, -1) << "the friend-beaten check is off for this play";
  EXPECT_FALSE(FBMainMenu::ShoouldShowScores);
  EXPECT_TRUE(SliderControlHorizontal::IsForcedHide);
  app::GameSession::resetStatics();
  SliderControlHorizontal::resetStatics();
}

float alpha(GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->color.a; }
bool clickable(GameObject* g) { return g->getComponent<engine::BoxCollider2D>()->enabled(); }

TEST(DispatcherActions, AWatchedVideoGivesALifeAndRestsTheButtonForTwentySeconds) {
  harness::Harness h;
  app::GameSession::resetStatics();
  engine::PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 2);
  GameObject* g = button("VideoBtn");
  // Without the press animation onMouseDown acts at once, so the timings below count from the call
  // with no 0.3 s wait in front.
  g->getComponent<onMouseDownFun>()->EnablePress = false;
  h.frames(1);
  auto* b = g->getComponent<onMouseDownFun>();

  // Nothing is ready: nothing happens.
  b->onMouseDown();
  EXPECT_EQ(LoadLevel::lives(), 2);
  EXPECT_TRUE(clickable(g));

  // Skipped or failed: nothing given.
  VideoAds::settings().videoReady = true;
  // Both results come back from a video that was ready, so readiness alone earns nothing. The life
  // is tied to Finished.
  for (auto r : {VideoAds::ShowResult::Skipped, VideoAds::ShowResult::Failed}) {
    VideoAds::settings().result = r;
    b->onMouseDown();
    EXPECT_EQ(LoadLevel::lives(), 2);
    EXPECT_TRUE(clickable(g));
  }

  VideoAds::settings().result = VideoAds::ShowResult::Finished;
  b->onMouseDown();
  EXPECT_EQ(LoadLevel::lives(), 3);
  EXPECT_FALSE(clickable(g));
  EXPECT_EQ(b->VideoBTn.get(), g);
  // The dimming takes time, so the alpha is read 1.05 s in. The collider, by contrast, is off as
  // soon as the call returns.
  h.advance(1.05);
  EXPECT_NEAR(alpha(g), onMouseDownFun::kVideoDim, 0.01f);
  h.advance(18.8);
  EXPECT_FALSE(clickable(g)) << "still resting at 19.9 s";
  EXPECT_NEAR(alpha(g), onMouseDownFun::kVideoDim, 0.01f);
  // The clock goes from 19.85 s to 20.05 s since the video, across the twenty-second mark where
  // the button takes presses again.
  h.advance(0.2);
  EXPECT_TRUE(clickable(g));
  h.advance(1.05);
  EXPECT_NEAR(alpha(g), 1, 0.01f);

  // The life count keeps to five.
  engine::PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 5);
  // The video is still set to finish, so the press is rewarded as before, but 5 lives stay 5.
  b->onMouseDown();
  EXPECT_EQ(LoadLevel::lives(), 5);
  app::GameSession::resetStatics();
  VideoAds::reset();
}

TEST(OlderMapLives, TheSocialPopupIsOfferedOnTheDrawsTopValueWithALifeLeft) {
  int offers = 0;
  // All draws from 0 to kDrawRange - 1 are tried with three lives, so the sum counts the values
  // that make an offer.
  for (int draw = 0; draw < randomFBPopup::kDrawRange; ++draw) offers += randomFBPopup::offersFreeLives(draw, 3);
  EXPECT_EQ(offers, 1) << "one opening in thirty";
  EXPECT_TRUE(randomFBPopup::offersFreeLives(randomFBPopup::kDrawRange - 1, 1));
  // The draw is the winning one, so the missing life alone turns the offer down.
  EXPECT_FALSE(randomFBPopup::offersFreeLives(randomFBPopup::kDrawRange - 1, 0));
}

}  // namespace
