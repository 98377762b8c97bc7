// The two result pages in a real level scene, on their timers: the stars and their sounds, the score
// count-up, the buttons, the uploads and page actions, and the roads out with the lives rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardTestKit.h"
#include "economy/DiscountStore.h"
#include "economy/counts/StoreManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/NotBuilt.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/PushClient.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/GameProgressBar.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "social/FriendsList.h"
#include "social/PlayFabHandler.h"
#include "support/HarnessInput.h"

using engine::PlayerPrefs;
using engine::platform::JavaBridgeStandIn;
using engine::platform::WebAnalytics;

namespace {

// Counts by exact clip name over the plays the silent backend has recorded, so the result is a
// running total: a later check of 1 also proves that the clip did not sound a second time.
int plays(const std::string& clip) {
  int n = 0;
  for (auto& call : engine::Engine::current().system<engine::AudioSystem>().silentBackend()->plays())
    n += call.clip == clip ? 1 : 0;
  return n;
}

// The category and action must both match exactly. Hits pile up, so a test that finds none and
// then, after advancing, finds one has pinned when it was sent.
bool hasHit(const std::string& category, const std::string& action) {
  for (const auto& hit : WebAnalytics::hits())
    if (hit.category == category && hit.action == action) return true;
  return false;
}

// Opens level 2 for each test and takes both result pages from its scene. The raw pointers belong
// to that scene: a test that calls run->open() again must fetch pages, and whichever page it uses,
// anew before touching them.
struct ResultRoad : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  PopUpNavigator* pages = nullptr;
  LevelComplete* complete = nullptr;
  LevelFail* fail = nullptr;

  void SetUp() override {
    // The statics are cleared before the level is built, so that the scene starts without flags
    // left by another test in the same process.
    reset();
    kit::Level lv;
    lv.number = 2;
    run = std::make_unique<kit::BoardRun>(lv);
    pages = PopUpNavigator::obj.get();
    ASSERT_NE(pages, nullptr);
    complete = pages->levelCompletePage()->getComponent<LevelComplete>();
    fail = pages->levelFailPage()->getComponent<LevelFail>();
    ASSERT_TRUE(complete && fail);
    // reset() does not cover this value, so it is set here for each test; the best-score test
    // raises it to 20 for itself.
    LevelsController::TotalLevels = 4;
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 5);
    engine::clearNotBuiltReached();
  }
  void TearDown() override {
    // The scene goes before the statics are cleared, so that whatever it writes while being torn
    // down does not reach the next test.
    run.reset();
    reset();
  }
  static void reset() {
    PopUpNavigator::resetStatics();
    BGSoundManager::resetStatics();
    PlayFabHandler::resetStatics();
    LevelComplete::resetStatics();
    commonData::isPopupOpened = false;
    LevelsController::IsChallengeMode = false;
    LevelsController::IsNextClicked = false;
    LevelFail::OpenBuyLivesPopup = false;
    WinningConditions::Maxlevelplayed = false;
    WinningConditions::ConsecutiveFailures = 0;
    gameConfigs::IsFBLoggedIn = false;
    LcFBShare::resetStatics();
    BeatenFriends::reset();
  }
  harness::Harness& h() { return run->h(); }
  // The star count and the score are in place before the page is asked for. No time passes here
  // and the page is open on return, so the times in the win tests count from this call.
  void win(int stars, float score) {
    auto* bar = engine::GameObject::create("ScoreBar")->addComponent<GameProgressBar>();
    bar->StarCount = stars;
    GameManager::score = score;
    pages->ShowLevelComplete();
  }
  // The fail page opens only after its delay; on return the clock stands about 0.05 s past that
  // moment, which the later advances build on. A failed ASSERT here leaves only this helper, not
  // the test that called it.
  void lose() {
    pages->ShowLevelFail();
    h().advance(PopUpNavigator::kFailPageDelay + 0.05);
    ASSERT_TRUE(fail->isOpen());
  }
  std::string star(size_t i) const { return complete->Stars[i]->sprite; }
  std::string scene() { return h().engine().activeSceneName(); }
};

TEST_F(ResultRoad, ThreeStarsLightInTurnWithTheirSoundsThenTheMusicAndTheScoreCountsUp) {
  win(3, 4321.7f);
  ASSERT_TRUE(complete->isOpen());
  // Only the last character is compared, which leaves the wording before the number free.
  EXPECT_EQ(complete->LevelNo->text.back(), '2');
  h().advance(0.3);
  EXPECT_EQ(complete->Score->text, "0") << "the count-up starts 0.7 s after the open";
  EXPECT_EQ(plays("LevelCompleteStar"), 1);
  EXPECT_EQ(plays("LevelCompleteStar2"), 0);
  EXPECT_EQ(star(0), "star_slot") << "a star lights when its effect has shrunk onto it";
  h().advance(0.5);  // 0.8 s
  EXPECT_EQ(star(0), "star_full");
  EXPECT_EQ(plays("LevelCompleteStar2"), 1);
  h().advance(0.5);  // 1.3 s
  EXPECT_EQ(plays("LevelCompleteStar3"), 1);
  EXPECT_EQ(star(1), "star_full");
  EXPECT_EQ(star(2), "star_slot");
  // At 1.3 s the count-up has run for about 0.6 s. Only a value strictly between the ends is asked
  // for, so the test does not depend on the curve of the count.
  const long long midway = std::stoll(complete->Score->text);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 4321);
  EXPECT_FALSE(BGSoundManager::Instance()->source()->isPlaying()) << "the music stopped when the page opened";
  h().advance(0.5);  // 1.8 s
  EXPECT_EQ(star(2), "star_full");
  EXPECT_TRUE(BGSoundManager::Instance()->source()->isPlaying());
  EXPECT_EQ(BGSoundManager::Instance()->source()->clip, complete->MenuSound);
  h().advance(1.2);  // 3.0 s
  // The score was 4321.7, so rounding would show 4322 here.
  EXPECT_EQ(complete->Score->text, "4321") << "whole numbers, truncated";
  EXPECT_EQ(complete->BestScore->text, "4321");
  EXPECT_EQ(plays("LevelCompleteStar"), 1) << "each star sounds once";
}

TEST_F(ResultRoad, AWinWithNoStarOnTheBarLightsOneStar) {
  win(0, 100);
  h().advance(3);
  EXPECT_EQ(star(0), "star_full");
  EXPECT_EQ(star(1), "star_slot");
  EXPECT_EQ(plays("LevelCompleteStar"), 1);
  EXPECT_EQ(plays("LevelCompleteStar2"), 0);
  EXPECT_EQ(GameProgressBar::Instance()->StarCount, 1) << "written back";
}

TEST_F(ResultRoad, TheButtonsAppearInTurnAndAChallengeShowsItsGiftBoxAfterThem) {
  LevelsController::IsChallengeMode = true;
  // Challenge levels are numbered from 1000 up: the label for 1011 ends in 11.
  TeskLevelParserXML::currentLevel = 1011;
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 0);
  engine::GameObject::create("PloverSdk")->addComponent<PloverSdkManager>();
  // A baseline taken before the win, so that calls counted earlier do not matter and exactly one
  // more is expected below.
  const int ads = JavaBridgeStandIn::callCount("showInsertAd");
  win(2, 700);
  EXPECT_EQ(complete->LevelNo->text.substr(complete->LevelNo->text.size() - 2), "11");
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 100) << "granted at once";
  // The checks fall at 1.4, 1.55, 1.75 and 1.95 s: no button yet, the first, the second, then the
  // gift box. Each lies between two appearances, so a changed gap in the page's timing shows up
  // here.
  h().advance(1.4);
  for (const auto& b : complete->Buttons) EXPECT_FALSE(b->activeSelf());
  h().advance(0.15);  // 1.55 s
  EXPECT_TRUE(complete->Buttons[0]->activeSelf());
  EXPECT_FALSE(complete->Buttons[1]->activeSelf());
  EXPECT_FALSE(complete->ChallengeGiftBox->activeSelf());
  h().advance(0.2);  // 1.75 s
  EXPECT_TRUE(complete->Buttons[1]->activeSelf());
  h().advance(0.2);
  EXPECT_TRUE(complete->ChallengeGiftBox->activeSelf());
  EXPECT_EQ(complete->ChallengeGiftBox->getComponentInChildren<engine::Text>()->text, "100");
  EXPECT_FALSE(complete->BestScoreParent->activeSelf());
  EXPECT_EQ(JavaBridgeStandIn::callCount("showInsertAd"), ads + 1) << "an interstitial after the buttons";
}

TEST_F(ResultRoad, AChallengeWonBeforeShowsNoGiftBoxSinceItPaysNothing) {
  LevelsController::IsChallengeMode = true;
  TeskLevelParserXML::currentLevel = 1004;
  // One slot per challenge, indexed by the level number less 1000, so level 1004 uses slot 4. A
  // score above zero there marks the challenge as already won.
  std::vector<int> daily(21, 0);
  daily[4] = 500;  // won before
  engine::ArrayPrefs::setIntArray(StoreManager::DAILY_BEST_SCORE, daily);
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 0);
  win(2, 700);
  h().advance(3);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 0);
  EXPECT_FALSE(complete->ChallengeGiftBox->activeSelf()) << "no coins shown where none are paid";
}

TEST_F(ResultRoad, TheBestScoreGoesUpThenThePageActionsAndTheAnalytics) {
  auto* backend = engine::GameObject::create("PlayFab")->addComponent<PlayFabHandler>();
  // A control value: level 2 is the scene that is open, but the page goes by currentLevel, set to
  // 12 below. Its count must stay 3 while that of level 12 is reset.
  PlayerPrefs::setInt("LFC2", 3);
  TeskLevelParserXML::currentLevel = 12;
  LevelsController::TotalLevels = 20;
  win(1, 900);
  // 0.45 s and then 0.55 s bracket the upload, which is due half a second after the open.
  h().advance(0.45);
  EXPECT_EQ(backend->playerValue("level12"), "");
  h().advance(0.1);
  EXPECT_EQ(backend->playerValue("level12"), "900") << "the best score, half a second after the open";
  h().advance(gameConfigs::LcAdDelay);
  EXPECT_EQ(PlayerPrefs::getInt("LFC2", -1), 3);
  // The default of -1 tells a count that was written as 0 from one that was never written.
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 0) << "the level's failure count is reset";
  EXPECT_EQ(BeatenFriends::CurrentPlayerLevelScore, 900) << "the score the friends' scores are compared with";
  EXPECT_FALSE(hasHit("LC", "DCL-987"));
  h().advance(1);
  EXPECT_TRUE(hasHit("LC", "DCL-987"));
  // Both expected actions fit the level number less 999: 12 gives -987 and 1003 gives 4.
  EXPECT_EQ(LevelComplete::analyticsAction(1003), "DCL4");
}

TEST_F(ResultRoad, NextMovesOnOnlyAfterTheNewestLevelAndTheBackKeyNever) {
  struct Case {
    bool byBack, clicked, newest, expect;
  };
  // Moving on needs a click and the newest level together: the second row lacks the newest level,
  // the third leaves by the back key although the level is the newest.
  const Case cases[] = {{false, true, true, true}, {false, true, false, false}, {true, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.byBack << c.clicked << c.newest);
    // The case before ended on the map, so the level is opened again and the page pointers are
    // fetched from the new scene.
    run->open(2);
    pages = PopUpNavigator::obj.get();
    complete = pages->levelCompletePage()->getComponent<LevelComplete>();
    commonData::isPopupOpened = false;
    win(1, 10);
    // Set after the win, so that the case's own value is the one in force when the page is left.
    WinningConditions::Maxlevelplayed = c.newest;
    h().advance(2);
    if (c.byBack) harness::pressBack();
    else complete->Next(c.clicked);
    EXPECT_EQ(LevelsController::IsNextClicked, c.expect);
    EXPECT_EQ(BackButton::depth(), 0u) << "off the stack";
    h().advance(3);
    EXPECT_EQ(scene(), "LevelSelection");
    // SetUp runs once for the whole loop, so each case puts back the flags it changed.
    WinningConditions::Maxlevelplayed = false;
    LevelsController::IsNextClicked = false;
  }
}

TEST_F(ResultRoad, ABeatenFriendWhileLoggedInAsksForTheSharePageAndStillReachesTheMap) {
  win(1, 10);
  // This must follow win(): the win decides the flag itself and would drop a value set earlier, as
  // the next test shows.
  LevelComplete::IsFBScoreBeaten = true;
  gameConfigs::IsFBLoggedIn = true;
  h().advance(2);
  complete->Next(true);
  h().advance(0.5);
  LcFBShare* share = LcFBShare::Instance();
  ASSERT_NE(share, nullptr) << "the level holds the friend-beaten page";
  EXPECT_TRUE(share->isOpen());
  EXPECT_FALSE(complete->FBStrip->activeSelf()) << "the page's strip rose and hid";
  EXPECT_EQ(BackButton::CurrentPopup(), share->gameObject());
  h().advance(3);
  EXPECT_EQ(scene(), "InGame") << "the page waits for the player";
  share->Close();
  EXPECT_FALSE(LevelComplete::IsFBScoreBeaten);
  h().advance(3);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(ResultRoad, ABeatenFriendLeftFromAnEarlierWinNeverOpensTheSharePage) {
  // Found while logged out: the map, and the flag is gone.
  win(1, 10);
  LevelComplete::IsFBScoreBeaten = true;
  h().advance(2);
  complete->Next(true);
  // Checked before any time passes: leaving the page clears the flag at once, not the scene
  // change.
  EXPECT_FALSE(LevelComplete::IsFBScoreBeaten);
  h().advance(3);
  EXPECT_EQ(scene(), "LevelSelection");

  // Left set by anything before a win: the win's own friends board decides, and it found nobody.
  run->open(2);
  pages = PopUpNavigator::obj.get();
  complete = pages->levelCompletePage()->getComponent<LevelComplete>();
  LevelComplete::IsFBScoreBeaten = true;
  gameConfigs::IsFBLoggedIn = true;
  win(1, 10);
  h().advance(2);
  complete->Next(true);
  h().advance(0.5);
  // The page is made when a win opens it: not made, or made and closed, it never opened.
  const LcFBShare* share = LcFBShare::Instance();
  EXPECT_TRUE(!share || !share->isOpen());
  h().advance(3);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(ResultRoad, ReplayNeedsALifeAndClearsThePickedBoosters) {
  struct Case {
    bool fromFail;
    int lives;
    const char* scene;
  };
  // A loss takes a life before the retry is judged, so 1 life leaves 0 and leads to the map, while
  // 2 leave 1 and the level restarts. A win takes none, so replay is judged on the stored number.
  for (const Case c : {Case{false, 0, "LevelSelection"}, Case{false, 3, "InGame"}, Case{true, 1, "LevelSelection"},
                       Case{true, 2, "InGame"}}) {
    SCOPED_TRACE(testing::Message() << (c.fromFail ? "retry" : "replay") << " with " << c.lives);
    run->open(2);
    pages = PopUpNavigator::obj.get();
    commonData::isPopupOpened = false;
    StoreManager::isBooster1_selected = StoreManager::isBooster3_selected = 1;
    PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, c.lives);
    if (c.fromFail) {
      pages->ShowLevelFail();  // takes one
      h().advance(1);
      pages->levelFailPage()->getComponent<LevelFail>()->Retry();
    } else {
      win(1, 10);
      h().advance(1);
      pages->levelCompletePage()->getComponent<LevelComplete>()->replay();
    }
    const bool toMap = std::string(c.scene) == "LevelSelection";
    // The choice is made within the call itself, so the flag and the boosters are checked before
    // the scene changes. On the way to the map the picked booster is kept; only a real restart
    // clears it.
    EXPECT_EQ(LevelFail::OpenBuyLivesPopup, toMap);
    EXPECT_EQ(StoreManager::isBooster1_selected, toMap ? 1 : 0);
    h().advance(3);
    EXPECT_EQ(scene(), c.scene);
    LevelFail::OpenBuyLivesPopup = false;
    StoreManager::isBooster1_selected = StoreManager::isBooster3_selected = 0;
  }
}

TEST_F(ResultRoad, AFailCountsTheFailuresSendsThemAsATagAndReportsTheLevel) {
  PlayerPrefs::deleteKey(LevelFail::kFailuresKey);
  GameManager::score = 1500;
  lose();
  EXPECT_EQ(fail->Score->text, "1500");
  EXPECT_FALSE(PlayerPrefs::hasKey(LevelFail::kFailuresKey)) << "the count waits for the page's actions";
  // Lands just past the page's actions: the count and its tag are there, but the analytics hit,
  // due kAnalyticsDelay later, is not.
  h().advance(gameConfigs::LfAdDelay - LevelFail::kActionsLead + 0.05);
  EXPECT_EQ(PlayerPrefs::getInt(LevelFail::kFailuresKey, 0), 1);
  EXPECT_EQ(engine::platform::PushClient::tag("LALF"), "1");
  EXPECT_FALSE(hasHit("LF", "L2"));
  h().advance(LevelFail::kAnalyticsDelay);
  EXPECT_TRUE(hasHit("LF", "L2"));
  // A second loss of the same run.
  run->open(2);
  pages = PopUpNavigator::obj.get();
  fail = pages->levelFailPage()->getComponent<LevelFail>();
  commonData::isPopupOpened = false;
  lose();
  h().advance(1);
  EXPECT_EQ(engine::platform::PushClient::tag("LALF"), "2");
}

TEST_F(ResultRoad, TheThirdFailureInARowOffersTheDiscountAfterTheButtons) {
  for (int failures : {1, 2, 3}) {
    SCOPED_TRACE(failures);
    run->open(2);
    pages = PopUpNavigator::obj.get();
    fail = pages->levelFailPage()->getComponent<LevelFail>();
    commonData::isPopupOpened = false;
    engine::clearNotBuiltReached();
    // One less than the case's number, since the loss below adds the last failure itself.
    WinningConditions::ConsecutiveFailures = failures - 1;
    lose();
    EXPECT_FALSE(fail->character->activeSelf());
    // The moment the last button is in, counted from the page's opening. lose() has already used
    // 0.05 s, so the checks fall 0.05 s before it and 0.15 s after it.
    const float buttons = 0.2f + LevelFail::kButtonGap * static_cast<float>(fail->Buttons.size());
    h().advance(buttons - 0.1);
    const auto offerOpen = [] { return DiscountStore::Instance() && DiscountStore::Instance()->isOpen(); };
    EXPECT_FALSE(offerOpen());
    h().advance(0.2);
    EXPECT_TRUE(fail->character->activeSelf()) << "the sad character after the last button";
    EXPECT_EQ(offerOpen(), failures == 3);
    // The offer uses up the run of failures: the third sets the count back to 0, while one or two
    // stay counted.
    EXPECT_EQ(WinningConditions::ConsecutiveFailures, failures == 3 ? 0 : failures);
  }
}

TEST_F(ResultRoad, ClosingTheFailPageEndsChallengeModeAndWithoutLivesAsksForTheLivesPage) {
  LevelsController::IsChallengeMode = true;
  TeskLevelParserXML::currentLevel = 1004;
  // The loss takes this only life, so the page shows its life icons at half opacity and closing it
  // asks for the lives page.
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 1);
  lose();
  EXPECT_EQ(fail->LevelNo->text.back(), '4');
  for (size_t i = 0; i < fail->Lives.size(); ++i) EXPECT_FLOAT_EQ(fail->Lives[i]->color.a, 0.5f) << i;
  h().advance(1);
  harness::pressBack();
  EXPECT_FALSE(LevelsController::IsChallengeMode);
  EXPECT_TRUE(LevelFail::OpenBuyLivesPopup);
  h().advance(3);
  EXPECT_EQ(scene(), "LevelSelection");
}

}  // namespace
