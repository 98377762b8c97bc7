/*
 * Drives gameConfigs::runActions on a live engine object and watches two outlets: the hits kept by
 * WebAnalytics, and the messages that reach a Receiver on the same object by name. The fixture
 * lets the configuration start first and then empties the page lists and the hits, so a test fills
 * in just the list it needs. The ad tests move the harness clock and read the time of the last
 * show, the rotation's turn and the service's request counter. The exit toggle, the analytics file
 * and the loading spinner are checked with objects of their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/InterstitialAds.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/gameConfigs.h"
#include "support/Harness.h"

using engine::PlayerPrefs;
using engine::platform::WebAnalytics;

namespace {

// The method and the text it records come from one token, so an entry in heard cannot differ from
// the method that was called.
#define HEARD(name) \
  void name() { heard.push_back(#name); }
// Keeps messages in order of arrival, repeats included, so a test can check how often one came as
// well as the sequence.
struct Receiver : engine::Component {
  std::vector<std::string> heard;
  HEARD(showInterstitial)
  HEARD(onMenuPageAdEvent)
  HEARD(onIngamePageEvent)
  HEARD(onLevelCompletePageAdEvent)
  HEARD(onLevelFailPageAdEvent)
  HEARD(onOthersPageAdEvent)
  HEARD(showNewExitU5)
  HEARD(hideNewExitU5)
  void myreferrer(std::string s) { heard.push_back("myreferrer(" + s + ")"); }
  // Messages are looked up by these strings, not by the C++ names. A handler without its line here
  // could not be reached by name, and its count would stay 0.
  Receiver() {
    expose("showInterstitial", &Receiver::showInterstitial);
    expose("onMenuPageAdEvent", &Receiver::onMenuPageAdEvent);
    expose("onIngamePageEvent", &Receiver::onIngamePageEvent);
    expose("onLevelCompletePageAdEvent", &Receiver::onLevelCompletePageAdEvent);
    expose("onLevelFailPageAdEvent", &Receiver::onLevelFailPageAdEvent);
    expose("onOthersPageAdEvent", &Receiver::onOthersPageAdEvent);
    expose("showNewExitU5", &Receiver::showNewExitU5);
    expose("hideNewExitU5", &Receiver::hideNewExitU5);
    expose("myreferrer", &Receiver::myreferrer);
  }
  // Compares whole entries, so a message with an argument has to be asked for with it:
  // "myreferrer()" matches a call with an empty string and no other.
  int count(const std::string& m) const { return static_cast<int>(std::count(heard.begin(), heard.end(), m)); }
};
#undef HEARD

// An ad library that has an interstitial ready whenever asked.
struct ReadyAds : engine::platform::InterstitialAdService {
  std::string readiness() override { return "ready"; }
};

struct PageActionsTest : ::testing::Test {
  harness::Harness h;
  gameConfigs* config = nullptr;
  Receiver* rx = nullptr;
  void SetUp() override {
    // The configuration's statics outlive the harness of a single test, so they are cleared here
    // as well as in TearDown. This must come before the component is made, or it would start from
    // the last test's values.
    gameConfigs::resetStatics();
    auto* g = engine::GameObject::create("gameconfigs");
    config = g->addComponent<gameConfigs>();
    rx = g->addComponent<Receiver>();
    config->testingBuild = false;
    h.frames(3);  // the start-up reads the built-in document; the tests set the pages and pacing after it
    for (auto* list : {&gameConfigs::MENUfs, &gameConfigs::INGAMEfs, &gameConfigs::LEVELCOMPLETEfs,
                       &gameConfigs::LEVELFAILfs, &gameConfigs::OTHERSfs})
      list->clear();
    // Done after the three start-up frames, so hitActions() lists only what the test itself
    // caused.
    WebAnalytics::reset();
  }
  void TearDown() override { gameConfigs::resetStatics(); }
  // Joins category and action, as in "pagesn/Menu"; whatever else a hit holds is not compared.
  std::vector<std::string> hitActions() const {
    std::vector<std::string> out;
    for (const auto& hit : WebAnalytics::hits()) out.push_back(hit.category + "/" + hit.action);
    return out;
  }
};

}  // namespace

TEST_F(PageActionsTest, EachPageSendsItsHitAndItsMessage) {
  struct Case {
    const std::string& page;
    // Null for a page that sends its message but no hit.
    const char* hit;
    const char* message;
  };
  const Case cases[] = {{gameConfigs::MENU_page, "pagesn/Menu", "onMenuPageAdEvent"},
                        {gameConfigs::INGAME_page, "pagesn/INGame", "onIngamePageEvent"},
                        {gameConfigs::LEVELCOMPLETE_page, "pagesn/LComplete", "onLevelCompletePageAdEvent"},
                        {gameConfigs::LEVELFAIL_page, "pagesn/LFail", "onLevelFailPageAdEvent"},
                        {gameConfigs::OTHER_page, nullptr, "onOthersPageAdEvent"}};
  for (const auto& c : cases) {
    WebAnalytics::reset();
    rx->heard.clear();
    config->runActions(c.page, 4);
    // A null hit becomes an empty list, so an unwanted hit fails the case just as a missing one
    // does.
    EXPECT_EQ(hitActions(), c.hit ? std::vector<std::string>{c.hit} : std::vector<std::string>{}) << c.page;
    EXPECT_EQ(rx->count(c.message), 1) << c.page;
  }
  rx->heard.clear();
  // A name that matches no page falls through without a message.
  config->runActions("nopage", 4);
  EXPECT_TRUE(rx->heard.empty());
}

TEST_F(PageActionsTest, TheMenuPageAsksForTheReferrerEvenWithAdsRemoved) {
  // The flag is the stored text "true" or "false". While it is "true" the menu page still sends
  // its referrer message but leaves firstTimeAdmob set; the second visit, with ads allowed, clears
  // it.
  PlayerPrefs::setString(gameConfigs::NoAdsDone, "true");
  config->runActions(gameConfigs::MENU_page, 1);
  EXPECT_EQ(rx->count("myreferrer()"), 1);
  EXPECT_TRUE(gameConfigs::firstTimeAdmob) << "no ad request with ads removed";
  PlayerPrefs::setString(gameConfigs::NoAdsDone, "false");
  config->runActions(gameConfigs::MENU_page, 1);
  EXPECT_FALSE(gameConfigs::firstTimeAdmob);
}

TEST_F(PageActionsTest, TheUnpacedKindShowsEveryTimeItIsListedWhileAdsAreAllowed) {
  // The kind is listed twice, so one visit shows two. The running count goes 2, then still 2 with
  // ads removed, then 4 once testingBuild overrides the flag.
  gameConfigs::LEVELFAILfs = {gameConfigs::ACTION_Chart, gameConfigs::ACTION_Chart};
  config->runActions(gameConfigs::LEVELFAIL_page, 3);
  EXPECT_EQ(rx->count("showInterstitial"), 2);
  PlayerPrefs::setString(gameConfigs::NoAdsDone, "true");
  config->runActions(gameConfigs::LEVELFAIL_page, 3);
  EXPECT_EQ(rx->count("showInterstitial"), 2) << "ads removed";
  config->testingBuild = true;
  config->runActions(gameConfigs::LEVELFAIL_page, 3);
  EXPECT_EQ(rx->count("showInterstitial"), 4) << "a test build shows ads whatever the flag";
}

TEST_F(PageActionsTest, ThePacedKindWaitsForItsTimerAndRequestsAheadUnderRotation) {
  engine::platform::InterstitialAds::install(std::make_unique<ReadyAds>());
  auto& ads = engine::platform::InterstitialAds::service();
  // A show needs 90 s since the last one, and the next ad is requested 75 s after a show. With the
  // last show put at -90, the visit at 100 s counts 190 s and is free to show.
  config->AdmobTimer = 90;
  config->requestAt = 75;
  config->adshowenAt = -90;
  config->needAdRotation = true;
  gameConfigs::INGAMEfs = {gameConfigs::ACTION_Admob};
  h.advance(100);
  config->runActions(gameConfigs::INGAME_page, 1);  // the paced kind is shown at about 100 s
  // A successful show passes the turn: 2 stands for the unpaced kind, 1 for the paced one. The
  // unpaced show at the end hands it back.
  EXPECT_EQ(config->nextRotAdIs, 2);
  const float shownAt = config->adshowenAt;
  EXPECT_NEAR(shownAt, 100, 0.1);
  // Shown at about 100 s, the request falls due at about 175 s: 174 s is still too early and 176 s
  // is past it. No page is visited in between, so the request comes from the passing of time
  // alone.
  h.advance(74);
  EXPECT_EQ(ads.requests, 0);
  h.advance(2);
  EXPECT_EQ(ads.requests, 1) << "the next one is asked for 75 s after";
  config->runActions(gameConfigs::INGAME_page, 1);
  // Measured from shownAt, so that small clock steps do not add up. It lands 89 s after the show,
  // one short of the 90 needed; the next 2 s make it 91.
  h.advance(shownAt + 89 - engine::Time::time);
  config->runActions(gameConfigs::INGAME_page, 1);
  EXPECT_EQ(rx->count("showInterstitial"), 0) << "the rotation's unpaced turn waits for the timer";
  h.advance(2);
  config->runActions(gameConfigs::INGAME_page, 1);
  EXPECT_EQ(rx->count("showInterstitial"), 1);
  EXPECT_EQ(config->nextRotAdIs, 1);
}

TEST_F(PageActionsTest, ThePacedKindNeverShowsWhenTheLibraryIsNotReady) {
  // No ReadyAds is installed in this test. An attempt that cannot show must leave both the turn
  // and the time of the last show alone, or it would start a new wait for an ad nobody saw.
  config->adshowenAt = -90;
  gameConfigs::INGAMEfs = {gameConfigs::ACTION_Admob};
  h.advance(1);
  config->runActions(gameConfigs::INGAME_page, 1);
  EXPECT_EQ(config->nextRotAdIs, 1);
  EXPECT_EQ(config->adshowenAt, -90);
}

TEST_F(PageActionsTest, TheExitToggleShowsThenHides) {
  auto* exit = engine::GameObject::create("exit");
  // The exit target has a Receiver of its own, so its list holds the toggle's two messages and
  // nothing sent to the configuration's object.
  auto* exitRx = exit->addComponent<Receiver>();
  gameConfigs::newExitObjectU5 = exit;
  config->forRateCheck();
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing);
  config->forRateCheck();
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing);
  EXPECT_EQ(exitRx->heard, (std::vector<std::string>{"showNewExitU5", "hideNewExitU5"}));
}

TEST(WebAnalyticsStandIn, HitsAreJsonLinesWithAClientIdKeptFromRunToRun) {
  std::string id;
  {
    harness::Harness h;
    WebAnalytics::configure("secret-key");
    WebAnalytics::logEvent("pagesn", "Menu");
    id = WebAnalytics::clientId();
    EXPECT_EQ(id.size(), 16u);
    WebAnalytics::reset();  // the next run, same data folder
    EXPECT_EQ(WebAnalytics::clientId(), id);
    // Read after the reset, so the line must already be on disk and the reset must not remove it.
    // The first line is enough, as one hit was logged.
    std::ifstream in(h.dataFolder() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"pagesn\""), std::string::npos);
    EXPECT_NE(line.find(id), std::string::npos);
    EXPECT_EQ(line.find("secret-key"), std::string::npos) << "the key is not written with the hits";
  }
}

namespace {
// Records the two loader messages in order; the test needs the sequence, not just the counts.
struct Spinner : engine::Component {
  std::vector<std::string> heard;
  Spinner() {
    expose("showme", &Spinner::showme);
    expose("hideme", &Spinner::hideme);
  }
  void showme() { heard.push_back("showme"); }
  void hideme() { heard.push_back("hideme"); }
};
}  // namespace

TEST_F(PageActionsTest, TheSpinnerShowsWhileAScenesLoadsAndHidesOnceLoaded) {
  auto* spinnerObject = engine::GameObject::create("spinner");
  // Loading "Map" would otherwise destroy the spinner, and with it the list read at the end.
  engine::dontDestroyOnLoad(spinnerObject);
  auto* spinner = spinnerObject->addComponent<Spinner>();
  config->AsyncLoaderObj = spinnerObject;
  h.engine().registerScene("Map", [] {});
  // Only the showing is asked for. The hide has to follow from the finished load, within the ten
  // frames given.
  config->showAsyncLoader();
  engine::SceneManager::loadSceneAsync("Map");
  h.frames(10);
  EXPECT_EQ(spinner->heard, (std::vector<std::string>{"showme", "hideme"}));
}
