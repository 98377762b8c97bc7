/*
 * Checks what the game's service library does at launch and afterwards: stored defaults, the timed
 * lives grant, sign-in, uploads and promotion pictures. Results are mostly read back from
 * PlayerPrefs, which carries state from one start to the next. The basic fixture clears the
 * statics and fixes the clock before a component is made, and launch() then creates one and runs a
 * frame. UploadTest builds on that and reads requests from WebGet's record, while tests that need
 * real HTTP traffic run a local server on a thread and step frames until the answers are in.
 */
#include "services/inhouse/GameConfigs2015.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WebGet.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/gameConfigs.h"
#include "support/Harness.h"
#include "support/TestPictures.h"

using engine::PlayerPrefs;
using engine::platform::WallClock;

namespace {

// The clock stands still at this moment, so the ages made by hoursAgo() are exact. The case of
// exactly 24 hours out of 24 depends on it.
constexpr std::time_t kNow = 1'700'000'000;

struct LaunchTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override {
    GameConfigs2015::resetStatics();
    gameConfigs::resetStatics();
    WallClock::fix(kNow);
  }
  void TearDown() override {
    GameConfigs2015::resetStatics();
    gameConfigs::resetStatics();
  }
  // The frame after addComponent lets the component's start-up work run; the tests read the stored
  // values only after it.
  void launch() {
    engine::GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
    h.frames(1);
  }
  // Gives the start of a grant in the text form it is stored in: hoursAgo(24) is the local date
  // text for kNow - 86400 seconds.
  static std::string hoursAgo(int hours) { return WallClock::localDateText(kNow - hours * 3600); }
};

}  // namespace

TEST_F(LaunchTest, AFirstStartWritesTheDefaultsAndCountsItself) {
  launch();
  EXPECT_FALSE(PlayerPrefs::hasKey("GivenLives"));
  // The stored flag is for the next start and already says "false", while isNewUser stays true for
  // the run that is going on.
  EXPECT_EQ(PlayerPrefs::getString("newuser", ""), "false");
  EXPECT_TRUE(GameConfigs2015::isNewUser);
  EXPECT_EQ(PlayerPrefs::getString("noadsdata", ""), "false");
  // The fallback of -1 differs from all the defaults, so a key that was never written is told
  // apart from "Distanceata" stored as 0.
  for (auto [key, value] : {std::pair{"Distanceata", 0}, {"CoinsEarned", 10}, {"Keys", 3}, {"missionsUnlocked", 1}})
    EXPECT_EQ(PlayerPrefs::getInt(key, -1), value) << key;
  EXPECT_EQ(PlayerPrefs::getInt("gameOpenCount", 0), 1);
}

// The stored 9 keys must not fall back to the default of 3, and the open count goes from 4 to 5
// instead of starting over.
TEST_F(LaunchTest, LaterStartsKeepStoredValuesAndCountOn) {
  PlayerPrefs::setString("newuser", "false");
  PlayerPrefs::setInt("Keys", 9);
  PlayerPrefs::setInt("gameOpenCount", 4);
  PlayerPrefs::setString("noadsdata", "true");
  launch();
  EXPECT_FALSE(GameConfigs2015::isNewUser);
  EXPECT_EQ(PlayerPrefs::getInt("Keys", 0), 9);
  EXPECT_EQ(PlayerPrefs::getString("noadsdata", ""), "true");
  EXPECT_EQ(PlayerPrefs::getInt("gameOpenCount", 0), 5);
}

// "GivenLives" holds when the grant began and "Limit" its length in hours. The grant stays only
// while less time than that has passed: 23 of 24 keeps it, exactly 24 ends it. When it ends, both
// keys go.
TEST_F(LaunchTest, TheUnlimitedLivesGrantMigratesAndEndsOnTime) {
  struct Case {
    const char* what;
    std::function<void()> stored;
    bool grantStays;
    float limitAfter;  // -1: no "Limit"
  };
  const Case cases[] = {
      {"25 hours of 24", [] { PlayerPrefs::setString("GivenLives", hoursAgo(25)); PlayerPrefs::setFloat("Limit", 24); },
       false, -1},
      {"23 hours of 24", [] { PlayerPrefs::setString("GivenLives", hoursAgo(23)); PlayerPrefs::setFloat("Limit", 24); },
       true, 24},
      {"exactly 24 of 24",
       [] { PlayerPrefs::setString("GivenLives", hoursAgo(24)); PlayerPrefs::setFloat("Limit", 24); }, false, -1},
      {"an older grant without a length runs a day", [] { PlayerPrefs::setString("GivenLives", hoursAgo(2)); }, true,
       24},
      {"no length on a migrated install ends at once",
       [] {
         // No time has passed at all, yet the grant ends: with the version key present, a missing
         // length is not filled in with 24 as it is for an older grant.
         PlayerPrefs::setString("GivenLives", hoursAgo(0));
         PlayerPrefs::setFloat("FrostwickCurrentVersion", 2.1f);
       },
       false, -1},
      {"an unreadable start ends the grant",
       [] { PlayerPrefs::setString("GivenLives", "soon"); PlayerPrefs::setFloat("Limit", 24); }, false, -1},
  };
  for (const auto& c : cases) {
    // Has to come before stored(), or a "Limit" or version key left by the previous case would
    // change the outcome of this one.
    PlayerPrefs::deleteAll();
    c.stored();
    engine::GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
    h.frames(1);
    EXPECT_EQ(PlayerPrefs::hasKey("GivenLives"), c.grantStays) << c.what;
    // A missing "Limit" is turned into -1, so one comparison covers both its presence and its
    // value.
    EXPECT_EQ(PlayerPrefs::hasKey("Limit") ? PlayerPrefs::getFloat("Limit", 0) : -1.0f, c.limitAfter) << c.what;
  }
}

TEST_F(LaunchTest, AClaimNeedsTheGameInstalled) {
  int claimed = 0;
  auto handler = [&] { ++claimed; };
  GameConfigs2015::ClaimedSuccessEvent.add("test", handler);
  EXPECT_FALSE(GameConfigs2015::cliamNow()) << "nothing being claimed";
  // Must be set first, as downLoadNewGame() notes this id: under "CClaiming" as it is, and in
  // "newgames" with an underscore in front.
  GameConfigs2015::currenGame = "com.maker.puzzle";
  GameConfigs2015::downLoadNewGame();
  EXPECT_EQ(PlayerPrefs::getString("CClaiming", ""), "com.maker.puzzle");
  EXPECT_EQ(PlayerPrefs::getString("newgames", ""), "_com.maker.puzzle");
  EXPECT_FALSE(GameConfigs2015::cliamNow()) << "no game is ever installed here";
  // The handler counts successful claims, so zero shows that neither failed call raised the event.
  EXPECT_EQ(claimed, 0);
}

// The picture's name is the third part of the package id, "puzzle" in com.maker.puzzle, so an id
// of two parts gives an empty address. The folder is joined on directly and has to bring its own
// trailing slash.
TEST_F(LaunchTest, PromotionAddresses) {
  GameConfigs2015::MoreGamesPngLocation = "http://img/";
  EXPECT_EQ(GameConfigs2015::getPngUrl("com.maker.puzzle"), "http://img/puzzle.jpg");
  EXPECT_EQ(GameConfigs2015::getPngUrl("com.maker"), "");
  EXPECT_EQ(GameConfigs2015::getLinkToUrl("com.maker.puzzle"), "market://details?id=com.maker.puzzle");
}

// A configuration without a game name logs its warning in both kinds of build; only the on-screen
// message depends on testingBuild.
TEST_F(LaunchTest, CheckToastsComeOnlyInTestingBuilds) {
  for (bool testing : {true, false}) {
    auto* g = engine::GameObject::create("gameconfigs");
    engine::log::startCapture();
    auto* config = g->addComponent<gameConfigs>();
    // Set between addComponent and the first frame, because the checks that read it run in that
    // frame.
    config->testingBuild = testing;
    h.frames(1);
    auto lines = engine::log::stopCapture();
    int toasts = 0, warnings = 0;
    for (const auto& l : lines) {
      toasts += l.find("JarClass Method=showUnityMsg LogMsg=Check: ") != std::string::npos;
      warnings += l.find("Check: Game name Not mentioned..") != std::string::npos;
    }
    EXPECT_EQ(toasts > 0, testing);
    EXPECT_GE(warnings, 1);
    // The frame carries out the destruction, and the statics are cleared so that the second round
    // starts with a fresh configuration.
    engine::destroy(g);
    h.frames(1);
    gameConfigs::resetStatics();
  }
}

// The "PGSSignedIn" key decides: without it a start asks for no sign-in of either kind, with it
// for one silent sign-in.
TEST_F(LaunchTest, OnlyAPlayerSignedInBeforeIsSignedInSilentlyAtStart) {
  using engine::platform::GameServices;
  launch();
  EXPECT_EQ(GameServices::asked().signIns + GameServices::asked().silentSignIns, 0)
      << "never signed in: no sign-in at start";
  engine::destroy(GameConfigs2015::mee->gameObject());
  // Lets the destroy take effect, after which the component must have removed its sign-in hook; a
  // hook left behind would outlive the object it belongs to.
  h.frames(1);
  EXPECT_TRUE(GameServices::authenticationSucceeded.empty()) << "hooks leave with the library";

  PlayerPrefs::setString("PGSSignedIn", "old account");
  launch();
  EXPECT_EQ(GameServices::asked().silentSignIns, 1);
  EXPECT_EQ(GameServices::asked().signIns, 0);
  // The answer to the silent sign-in is in by the next frame, which then replaces "old account"
  // with the reported name.
  h.frames(1);
  EXPECT_TRUE(GameServices::isSignedIn());
  EXPECT_EQ(PlayerPrefs::getString("PGSSignedIn", ""), "Player") << "the marker holds what the sign-in reported";

  GameServices::signOut();
  // Signing out removes the marker, so a later start is silent about signing in again.
  h.frames(2);
  EXPECT_FALSE(PlayerPrefs::hasKey("PGSSignedIn"));
}

TEST_F(LaunchTest, AFailedSignInClearsTheScreensWaitingForIt) {
  using engine::platform::GameServices;
  GameServices::setAvailable(false);
  // Without this marker no sign-in would be tried at start, and so there would be no failure to
  // handle.
  PlayerPrefs::setString("PGSSignedIn", "account");
  GameConfigs2015::ShowAchievementsOnSignIn = GameConfigs2015::ShowLeaderBoardsOnSignIn = true;
  GameConfigs2015::ShowSavedGamessOnSignIn = true;
  engine::log::startCapture();
  launch();
  h.frames(2);
  auto lines = engine::log::stopCapture();
  EXPECT_FALSE(GameServices::isSignedIn());
  EXPECT_FALSE(GameConfigs2015::ShowAchievementsOnSignIn);
  EXPECT_FALSE(GameConfigs2015::ShowLeaderBoardsOnSignIn);
  EXPECT_TRUE(GameConfigs2015::ShowSavedGamessOnSignIn) << "the saved-games flag is not the failure's to clear";
  EXPECT_EQ(PlayerPrefs::getString("PGSSignedIn", ""), "account") << "a failure is no sign-out";
  // The stored account name must not appear in any log line, even when the sign-in fails.
  for (const auto& l : lines) EXPECT_EQ(l.find("account"), std::string::npos) << l;
}

namespace {

struct UploadTest : LaunchTest {
  GameConfigs2015* lib = nullptr;
  void SetUp() override {
    // Runs first because it resets the statics; a package id set before it would be at risk of
    // being wiped.
    LaunchTest::SetUp();
    gameConfigs::gamePackageID = "com.maker.game";
    lib = engine::GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
    h.frames(1);
  }
  // Reads the last recorded request, so at least one must exist. The tests assert the size of the
  // record before they call it.
  static engine::HttpFields lastQuery() { return engine::platform::WebGet::recorded().back().query; }
};

}  // namespace

// The first part of the referrer becomes download_from and the second d_type. "ads_campaign_x"
// gives "ads" and "campaign" and drops the "x"; "organic" has no underscore and sends no d_type.
TEST_F(UploadTest, TheReferrerIsSentOnceAndSplitAtItsUnderscore) {
  using F = engine::HttpFields;
  struct Case {
    const char* referrer;
    F query;
  };
  const Case cases[] = {
      {"organic", F{{"download_from", "organic"}, {"download_to", "com.maker.game"}}},
      {"ads_campaign_x",
       F{{"download_from", "ads"}, {"download_to", "com.maker.game"}, {"d_type", "campaign"}}},
  };
  for (const auto& c : cases) {
    // A "yes" left by the case before would stop this upload, and the record is emptied so that
    // the count of one holds for each case.
    PlayerPrefs::deleteKey("sentref");
    engine::platform::WebGet::reset();
    lib->myreferrer(c.referrer);
    // The referrer is kept here until the answer is in and only then becomes "yes", so an upload
    // that fails can still be repeated.
    EXPECT_EQ(PlayerPrefs::getString("sentref", ""), c.referrer);
    ASSERT_EQ(engine::platform::WebGet::recorded().size(), 1u);
    EXPECT_EQ(engine::platform::WebGet::recorded()[0].path, "/gamedownload/download.php");
    EXPECT_EQ(lastQuery(), c.query) << c.referrer;
    h.frames(2);
    EXPECT_EQ(PlayerPrefs::getString("sentref", ""), "yes");
    // Both kinds of later call are tried, the retry without an argument and a repeat with the same
    // referrer; after a "yes" neither may send.
    lib->myreferrer("");
    lib->myreferrer(c.referrer);
    EXPECT_EQ(engine::platform::WebGet::recorded().size(), 1u) << "sent once";
  }
  PlayerPrefs::setString("sentref", "no");
  lib->myreferrer("");
  EXPECT_EQ(engine::platform::WebGet::recorded().size(), 1u) << "nothing stored to retry";
}

TEST_F(UploadTest, AFailedReferrerUploadIsRetriedFromTheMenu) {
  lib->referrerHost = "http://127.0.0.1:1";  // nothing listens there
  lib->myreferrer("organic");
  // processingRef stays true while the request is under way. The limit of 5000 rounds keeps a
  // request that never ends from hanging the test.
  for (int i = 0; i < 5000 && lib->processingRef; ++i) {
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(lib->processingRef);
  EXPECT_EQ(PlayerPrefs::getString("sentref", ""), "organic");
  // With the host cleared, the retry goes to WebGet's record. The failed attempt did not go there,
  // so the record holds exactly one request.
  lib->referrerHost.clear();
  // An empty argument means that the stored referrer is used, here "organic".
  lib->myreferrer("");
  ASSERT_EQ(engine::platform::WebGet::recorded().size(), 1u);
  EXPECT_EQ(lastQuery()[0].second, "organic");
  h.frames(2);
  EXPECT_EQ(PlayerPrefs::getString("sentref", ""), "yes");
}

TEST_F(UploadTest, EmailUploads) {
  // A text that is no address is ignored and causes no request.
  lib->OnEmail("no");
  EXPECT_TRUE(engine::platform::WebGet::recorded().empty());
  engine::log::startCapture();
  lib->OnEmail("player@example.org.xml");
  h.frames(2);
  auto lines = engine::log::stopCapture();
  ASSERT_EQ(engine::platform::WebGet::recorded().size(), 1u);
  EXPECT_EQ(engine::platform::WebGet::recorded()[0].path, "/apps/corvane_emailid.php");
  // The query has to carry the address, but the checks after it make sure that neither the log nor
  // the file on disk repeats it.
  EXPECT_EQ(lastQuery()[0], (std::pair<std::string, std::string>{"emailid", "player@example"}));
  for (const auto& l : lines) EXPECT_EQ(l.find("player@"), std::string::npos) << "no address in the log";
  std::ifstream file(h.dataFolder() / "web_get.jsonl");
  std::string all((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(all.find("player@"), std::string::npos) << "nor in the stand-in's file";
}

TEST_F(UploadTest, TheEmailAddressGoesOnlyOverHttpsInAPostBodyAndNeverIntoTheLog) {
  std::atomic<int> hits = 0;
  httplib::Server server;
  // Any path and either method counts as a hit, so a request in an unexpected form would be
  // noticed as well.
  server.Get(".*", [&](const httplib::Request&, httplib::Response&) { ++hits; });
  server.Post(".*", [&](const httplib::Request&, httplib::Response&) { ++hits; });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine::Http::clearRequestLog();
  engine::log::startCapture();
  lib->emailHost = "http://127.0.0.1:" + std::to_string(port);
  lib->OnEmail("player@example.org");
  // Gives an unwanted request at least 100 ms of real time to arrive before the count is read.
  for (int i = 0; i < 50; ++i) {
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(hits.load(), 0) << "a plain http collector gets nothing";
  EXPECT_TRUE(engine::Http::requestLog().empty());
  // The log notes a request even when it fails, so the method, address and body can be checked
  // without a TLS server.
  lib->emailHost = "https://127.0.0.1:1";  // nothing listens: the request is made and fails
  lib->OnEmail("player@example.org");
  h.frames(2);
  auto lines = engine::log::stopCapture();
  server.stop();
  thread.join();
  const auto asked = engine::Http::requestLog();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, "POST");
  EXPECT_EQ(asked[0].url, "https://127.0.0.1:1/apps/corvane_emailid.php") << "no address in the URL";
  EXPECT_NE(asked[0].body.find("emailid=player%40example.org"), std::string::npos);
  for (const auto& l : lines) {
    EXPECT_EQ(l.find("player@"), std::string::npos) << l;
    // The form body writes "@" as %40, so the log is searched for both spellings.
    EXPECT_EQ(l.find("player%40"), std::string::npos) << l;
  }
}

// Three pictures take three courses: flaky.jpg fails twice and then arrives, dead.jpg never gives
// a picture, and huge.jpg is too large. Only the first may end up in the image tables.
TEST_F(LaunchTest, PromotionImagesRetryWithBackoffAndGiveUp) {
  std::atomic<int> flakyHits = 0, deadHits = 0;
  httplib::Server server;
  server.Get("/img/flaky.jpg", [&](const httplib::Request&, httplib::Response& r) {
    // Hits 1 and 2 get a 500 and the third gets the picture, so it is stored only if the download
    // is tried at least three times.
    if (++flakyHits < 3)
      r.status = 500;
    else
      r.set_content(harness::asText(harness::redPng3x2()), "image/png");
  });
  server.Get("/img/dead.jpg", [&](const httplib::Request&, httplib::Response& r) {
    // Errors, and answers that are no picture, alike.
    if (++deadHits % 2)
      r.status = 404;
    else
      r.set_content("<html>moved</html>", "image/jpeg");
  });
  // Over the picture cap: refused as it arrives, and not fetched again.
  std::atomic<int> hugeHits = 0;
  server.Get("/img/huge.jpg", [&](const httplib::Request&, httplib::Response& r) {
    ++hugeHits;
    // A single byte over the limit, so the test holds the cap exactly and does not merely refuse
    // something far too large.
    r.set_content(std::string(static_cast<size_t>(engine::Http::defaultPictureBytes) + 1, 'x'), "image/jpeg");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/img/";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(("<gameconfigs><moregamepngs FolderLocation=\"" + base +
                               "\"/><moregame packageID=\"com.maker.flaky\"/><moregame packageID=\"com.maker.dead\"/>"
                               "<moregame packageID=\"short\"/><moregame packageID=\"com.maker.huge\"/>"
                               "<gamepngs/><newgame inLevel=\"9\" packageID=\"com.maker.flaky\"/>"
                               "</gameconfigs>")
                                  .c_str()));
  auto* config = engine::GameObject::create("gameconfigs")->addComponent<gameConfigs>();
  GameConfigs2015::setMoreGames(doc, *config);
  // The arrays follow the order of the moregame elements: index 0 is com.maker.flaky and index 2
  // is the id "short".
  EXPECT_EQ(GameConfigs2015::allMoregamesLinkData[0], "market://details?id=com.maker.flaky");
  EXPECT_EQ(GameConfigs2015::allMoregamesImgData[2], "") << "an id too short has no picture";
  EXPECT_EQ(config->FreeGamePopupInThisLevels, std::vector<int>{9});
  // Each round moves game time by 0.05 s but real time by only about 1 ms, so the waits between
  // attempts pass quickly while the server's threads still get time to answer.
  for (int i = 0; i < 4000 && deadHits < GameConfigs2015::kImageAttempts; ++i) {
    h.advance(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // More game time after the last allowed attempt, so that a retry beyond the limit would show up
  // in the count.
  h.advance(70);
  server.stop();
  thread.join();
  EXPECT_EQ(deadHits.load(), GameConfigs2015::kImageAttempts) << "bounded";
  // Has to hold before the next line, since at() throws when the key is missing.
  ASSERT_TRUE(GameConfigs2015::MoreGameImages.contains(base + "flaky.jpg"));
  const engine::Picture flaky = GameConfigs2015::MoreGameImages.at(base + "flaky.jpg");
  EXPECT_EQ(flaky.width, 3);
  EXPECT_EQ(flaky.height, 2);
  // The sprite keeps the encoded bytes as they were served, so their number equals the size of the
  // PNG file.
  EXPECT_EQ(engine::Pictures::bytesOf(flaky.sprite)->size(), harness::redPng3x2().size());
  // This table is keyed by package id, while MoreGameImages is keyed by the picture's address.
  EXPECT_TRUE(GameConfigs2015::FreeGameImages.contains("com.maker.flaky"));
  EXPECT_FALSE(GameConfigs2015::MoreGameImages.contains(base + "dead.jpg"));
  EXPECT_EQ(hugeHits.load(), 1);
  EXPECT_FALSE(GameConfigs2015::MoreGameImages.contains(base + "huge.jpg"));
}

// The event's argument is the error text: "cancelled" leaves the key unset, an empty text sets it
// to 1.
TEST_F(LaunchTest, OnlyAShareWithoutAnErrorIsRemembered) {
  launch();
  auto* obj = GameConfigs2015::mee->gameObject();
  obj->sendMessage("finishedSharingEvent", engine::Value(std::string("cancelled")));
  EXPECT_FALSE(PlayerPrefs::hasKey("gplussharedone"));
  obj->sendMessage("finishedSharingEvent", engine::Value(std::string()));
  EXPECT_EQ(PlayerPrefs::getInt("gplussharedone", 0), 1);
  for (const char* answer : {"loadSnapshotSucceededEvent", "loadSnapshotFailedEvent", "saveSnapshotSucceededEvent",
                             "saveSnapshotFailedEvent"})
    obj->sendMessage(answer);  // answered by name: a missing receiver would fail the call
}
