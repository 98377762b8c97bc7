// The social layer end to end against the loopback server's Graph-like paths: login and its reward,
// the friend lists and pictures, app requests for lives, the backend friends' chains and the share.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/CountTimer.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/HttpSocialClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "level_map/VerticalLevelSelection.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "level_screens/LevelComplete.h"
#include "engine/platform/PushClient.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/gameConfigs.h"
#include "social/FBLoginButton.h"
#include "social/FBMainMenu.h"
#include "social/FBMessageButton.h"
#include "social/FriendsList.h"
#include "social/GameStateManager.h"
#include "social/GetPlayFabData.h"
#include "social/GetPlayFabFriendData.h"
#include "social/PlayFabHandler.h"
#include "social/PlayFabInit.h"
#include "social/Request.h"
#include "social/SelectRequest.h"
#include "scenes/SocialViews.h"
#include "engine/ui/Toggle.h"
#include "support/BackendTestServer.h"
#include "support/Harness.h"
#include "support/TestPictures.h"

using engine::PlayerPrefs;
using engine::platform::HttpSocialClient;
using harness::BackendTestServer;

namespace {

// The layer keeps its state in statics, which outlive the harness of a single test. The fixtures
// therefore call this both before and after a test, so that neither a login nor a friend list
// leaks into the next one. A new static holder that these tests touch belongs in this list too.
void resetAll() {
  FBMainMenu::resetStatics();
  FBLoginButton::resetStatics();
  FriendsList::resetStatics();
  GameStateManager::resetStatics();
  PlayFabInit::resetStatics();
  PlayFabHandler::resetStatics();
  GetPlayFabData::resetStatics();
  GetPlayFabFriendData::resetStatics();
  CountTimer::resetStatics();
  LevelComplete::IsFBScoreBeaten = false;
}

// Fixture for tests that talk to the loopback server. Frames of the harness move the client on,
// while the server answers in real time, so a test has to wait with until() or settle() and not
// with frames alone.
class Social : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAll();
    server.useSocialFixture();
  }
  void TearDown() override { resetAll(); }
  // A new run of the layer (the old object gone, its client with it).
  void restart() {
    // The old object is destroyed first and gets two frames to go, and then the statics are
    // cleared. Clearing layer_ makes the next layer() call build a new object with a new client; a
    // kept pointer would refer to the destroyed one. The call record is emptied so that later
    // counts start at zero.
    if (FBMainMenu* old = FBMainMenu::existing()) engine::destroy(old->gameObject());
    h.frames(2);
    resetAll();
    layer_ = nullptr;
    server.clearSocialCalls();
  }

  // The social layer talking to the test server.
  FBMainMenu* layer() {
    // Made on first use, so a test can script the server's answers beforehand. The client is
    // swapped in directly after Instance(), before another frame runs, so the new layer starts out
    // on the test server and not on its default client.
    if (!layer_) {
      layer_ = FBMainMenu::Instance();
      layer_->setClient(std::make_unique<HttpSocialClient>(server.address()));
    }
    return layer_;
  }
  // Checks the condition before running a frame, so one that already holds costs nothing.
  // Otherwise it runs up to 1500 frames with 2 ms of sleep each, at least 3 seconds in all, and
  // gives the condition a last look at the end. It returns false on a timeout, so callers wrap it
  // in ASSERT_TRUE.
  bool until(const std::function<bool()>& done) {
    for (int i = 0; i < 1500; ++i) {
      if (done()) return true;
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Some frames with real time for the server, when waiting for nothing in particular.
  void settle(int n = 60) {
    // Used before checks that something did not happen: the default 60 frames leave at least 120
    // ms in which an unwanted request could still reach the server and be counted.
    for (int i = 0; i < n; ++i) {
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // LoginEventHandler is a toggle that logs out when a login is present, so call this only while
  // logged out.
  bool loggedIn() {
    layer()->LoginEventHandler();
    return until([] { return FBMainMenu::IsLoggedIn; });
  }
  int calls(const std::string& method, const std::string& pathStart) {
    int n = 0;
    // rfind with position 0 is a prefix test, and the bool adds 0 or 1 to the count. The prefix
    // decides what is counted: "/me?" matches just the query with parameters, "/me" also the feed
    // and the requests, and "/" any path.
    for (const auto& c : server.socialCalls()) n += c.method == method && c.path.rfind(pathStart, 0) == 0;
    return n;
  }
  int coins() { return PlayerPrefs::getInt(StoreManager::KEY_COINS, 0); }

  harness::Harness h;
  BackendTestServer server;
  FBMainMenu* layer_ = nullptr;
};

TEST_F(Social, TheFirstLoginGrantsOneHundredCoinsOnceAndTellsTheButtons) {
  // Starting from 40 shows that the reward is added to the purse and does not overwrite it: 40 +
  // 100 = 140.
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 40);
  std::vector<bool> states;
  FBMainMenu::LoggedInEvent.add("probe", [&states](bool s) { states.push_back(s); });
  ASSERT_TRUE(loggedIn());
  EXPECT_EQ(coins(), 140);
  EXPECT_EQ(PlayerPrefs::getInt(FBMainMenu::firstLoginKey, 0), 1);
  ASSERT_FALSE(states.empty());
  EXPECT_TRUE(states.back());

  // Logging out needs no answer from the server, so the state and the event are checked without
  // running a frame. The login after it must leave the 140 coins alone, because firstLoginKey is
  // already stored.
  layer()->LoginEventHandler();  // logs out
  EXPECT_FALSE(FBMainMenu::IsLoggedIn);
  EXPECT_FALSE(states.back());
  ASSERT_TRUE(loggedIn());
  EXPECT_EQ(coins(), 140) << "the reward is once a device";
}

TEST_F(Social, TheFirstLoginHidesTheFreeCoinsBadgesOfBothOlderResultPages) {
  h.engine().beginBuild();
  auto* fail = engine::GameObject::create("LevelFailNew")->addComponent<LFAnim>();
  engine::GameObject* failBadge = engine::GameObject::create("FreeCoinsImage");
  fail->FreeCoinsImage = failBadge;
  auto* complete = engine::GameObject::create("LevelCom")->addComponent<LcAnim>();
  engine::GameObject* completeBadge = engine::GameObject::create("FbfreecoinsImg");
  complete->FbfreecoinsImg = completeBadge;
  h.engine().endBuild();
  // Both badges are switched on after the build has ended, so that finding them off later can be
  // put down to the login and not to the way the pages start.
  failBadge->setActive(true);
  completeBadge->setActive(true);
  ASSERT_TRUE(loggedIn());
  EXPECT_FALSE(failBadge->activeSelf());
  EXPECT_FALSE(completeBadge->activeSelf());
}

TEST_F(Social, ACancelledLoginChangesNothingButTheButtonsHearFalse) {
  // An empty login answer stands for a player who closed the dialog. The wait below is for the
  // event, since IsLoggedIn stays false from start to end and could not show that the answer has
  // come.
  server.setSocialLogin("", "", {});
  std::vector<bool> states;
  FBMainMenu::LoggedInEvent.add("probe", [&states](bool s) { states.push_back(s); });
  layer()->LoginEventHandler();
  ASSERT_TRUE(until([&] { return !states.empty(); }));
  EXPECT_FALSE(states.back());
  EXPECT_FALSE(FBMainMenu::IsLoggedIn);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(calls("GET", "/me"), 0);
}

TEST_F(Social, TheTokenTravelsInAHeaderNeverInAPathOrTheLog) {
  engine::log::startCapture();
  ASSERT_TRUE(loggedIn());
  // Waits until the requests and the friends query have both gone out. Without that the loops
  // below could pass with hardly a call to look at.
  ASSERT_TRUE(until([&] { return calls("GET", "/me/apprequests") > 0 && calls("GET", "/me?") > 0; }));
  const std::vector<std::string> lines = engine::log::stopCapture();
  for (const auto& c : server.socialCalls()) {
    EXPECT_EQ(c.path.find(BackendTestServer::socialToken), std::string::npos) << c.path;
    EXPECT_EQ(c.body.find(BackendTestServer::socialToken), std::string::npos) << c.body;
    // The login call is left out of the header check because it is the one that fetches the token,
    // and picture downloads are left out as well. Both are still covered by the two checks above,
    // which want no token in path or body.
    if (c.path != "/login" && c.path.rfind("/pictures/", 0) != 0) {
      EXPECT_EQ(c.authorization, "Bearer " + BackendTestServer::socialToken) << c.path;
    }
  }
  // The client's own request log is held to the same rule: although the token did travel in a
  // header, the logged headers must not show it.
  for (const auto& r : engine::Http::requestLog()) {
    EXPECT_EQ(r.url.find(BackendTestServer::socialToken), std::string::npos);
    for (const auto& [k, v] : r.headers) EXPECT_EQ(v.find(BackendTestServer::socialToken), std::string::npos) << k;
  }
  for (const auto& l : lines) EXPECT_EQ(l.find(BackendTestServer::socialToken), std::string::npos) << l;
}

TEST_F(Social, FriendListsPlaceAFriendInBothAnswersOnlyAmongThePlaying) {
  ASSERT_TRUE(loggedIn());
  // The wait is for the playing friends alone, yet the invitable ones are checked right after it,
  // so the layer has to fill both lists in the same step.
  ASSERT_TRUE(until([] { return !FBMainMenu::PlayingFriends.empty(); }));
  const std::vector<FriendsDetails> playing = FBMainMenu::PlayingFriends;
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].ID, "1001");
  EXPECT_EQ(playing[0].FirstName, "Ann");
  EXPECT_EQ(playing[1].ID, "1002");
  EXPECT_EQ(playing[1].ImageURL, server.address() + "/pictures/1002");
  ASSERT_EQ(FBMainMenu::InvitableFriends.size(), 2u);
  EXPECT_EQ(FBMainMenu::InvitableFriends[0].ID, "1003");
  EXPECT_EQ(FBMainMenu::InvitableFriends[1].ID, "1004");
  EXPECT_EQ(FBMainMenu::AppFriendIds, (std::vector<std::string>{"1001", "1002"}));
  EXPECT_EQ(GameStateManager::Instance()->Username(), "Player");
}

TEST_F(Social, PicturesArriveOneByOneAndABrokenOneLeavesThePlaceholder) {
  server.setAppRequests({});  // only the chain fetches friends' pictures
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return FBMainMenu::chainEnded; }));
  // One download at a time: the chain asked for the pictures in list order, playing friends first.
  std::vector<std::string> order;
  // "/pictures/" is ten characters long, so substr(10) leaves the id. The player's own picture,
  // 1000, is skipped because it is fetched apart from the chain and may arrive at any point among
  // the others.
  for (const auto& c : server.socialCalls())
    if (c.path.rfind("/pictures/10", 0) == 0 && c.path != "/pictures/1000") order.push_back(c.path.substr(10));
  EXPECT_EQ(order, (std::vector<std::string>{"1001", "1002", "1003", "1004"}));
  for (const char* id : {"1001", "1003", "1004"}) {
    const std::string sprite = FBMainMenu::GetProfilePic(id);
    EXPECT_NE(sprite, FBMainMenu::DummyTex) << id;
    EXPECT_TRUE(engine::Pictures::find(sprite)) << id;
  }
  EXPECT_EQ(FBMainMenu::GetProfilePic("1002"), FBMainMenu::DummyTex) << "not a picture";
  EXPECT_EQ(FBMainMenu::GetProfilePic("9999"), FBMainMenu::DummyTex);
  // The end of the chain says nothing about the player's own picture, so that one gets its own
  // wait before UserTexture is compared.
  ASSERT_TRUE(until([&] { return FBMainMenu::friendImages.count("1000") > 0; }));
  EXPECT_EQ(GameStateManager::UserTexture, FBMainMenu::GetProfilePic("1000"));
  EXPECT_EQ(layer()->loadingState, FBMainMenu::LoadingState::DONE);
}

TEST_F(Social, TheFirstPictureStoredForAnIdStays) {
  const std::string png = harness::asText(harness::redPng3x2());
  // cachePicture returns true for the second call as well, though the sprite from the first call
  // stays in place. A false result means that the bytes were not taken, and the id then still
  // gives the placeholder.
  ASSERT_TRUE(FBMainMenu::cachePicture("77", std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
  const std::string first = FBMainMenu::GetProfilePic("77");
  ASSERT_TRUE(FBMainMenu::cachePicture("77", std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
  EXPECT_EQ(FBMainMenu::GetProfilePic("77"), first);
  const std::string junk = "GIF89a not taken";
  EXPECT_FALSE(FBMainMenu::cachePicture("78", std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size())));
  EXPECT_EQ(FBMainMenu::GetProfilePic("78"), FBMainMenu::DummyTex);
}

TEST_F(Social, AnHttpsPictureIsFetchedOverHttps) {
  // No requests: one from friend "1001" would fetch and keep that friend's picture through another address.
  server.setAppRequests({});
  const std::string https = "https://127.0.0.1:1/pictures/1001";
  server.setMeAnswer(R"({"first_name":"P","friends":{"data":[{"id":"1001","first_name":"Ann","picture":{"data":{"url":")" +
                     https + R"("}}}]},"invitable_friends":{"data":[]}})");
  // The log is emptied so that the loop below sees this login's requests alone. The test looks at
  // the address that was asked for, not at a finished download: the picture stays the placeholder,
  // and the chain must come to its end all the same.
  engine::Http::clearRequestLog();
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return FBMainMenu::chainEnded; }));
  bool askedHttps = false;
  for (const auto& r : engine::Http::requestLog()) {
    askedHttps = askedHttps || r.url == https;
    EXPECT_NE(r.url, "http://127.0.0.1:1/pictures/1001");
  }
  EXPECT_TRUE(askedHttps);
  EXPECT_EQ(FBMainMenu::GetProfilePic("1001"), FBMainMenu::DummyTex);
}

TEST_F(Social, APictureOverTheCapIsRefused) {
  server.setAppRequests({});
  // A real PNG is padded with zero bytes to ten over the cap. Its beginning is still that of a
  // picture, so the refusal has to come from the size and not from the format.
  std::string big = harness::asText(harness::redPng3x2());
  big.resize(static_cast<size_t>(FBMainMenu::maxPictureBytes) + 10, '\0');
  server.setPicture("1001", big);
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return FBMainMenu::chainEnded; }));
  EXPECT_EQ(FBMainMenu::GetProfilePic("1001"), FBMainMenu::DummyTex);
}

TEST_F(Social, AFailingFriendsQueryIsAskedOnceMore) {
  // One scripted failure makes two calls, the failed one and the retry that fills the list. With
  // five failures scripted below there are still two calls, which shows that the layer gives up
  // and does not merely stop at the first success.
  server.failMe(1);
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([] { return FBMainMenu::PlayingFriends.size() == 2; }));
  EXPECT_EQ(calls("GET", "/me?"), 2);

  restart();
  server.failMe(5);
  ASSERT_TRUE(loggedIn());
  // There is no event to wait for when a retry must not happen, so this gives a third call at
  // least 400 ms to turn up.
  settle(200);
  EXPECT_EQ(calls("GET", "/me?"), 2) << "one retry only";
  EXPECT_TRUE(FBMainMenu::PlayingFriends.empty());
}

TEST_F(Social, RequestsAreCountedWithoutInvitesAndCutAtTheUnderscore) {
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return !layer()->requestsDetails.empty(); }));
  // The server holds these ids with a tail, 123_456 for example, and the part before the
  // underscore is what the layer keeps. 125 is missing from the list because it is the invite, so
  // the third entry is 126.
  const auto& r = layer()->requestsDetails;
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], (RequestData{"Life", "123", "Ann Long-Surname", "1001"}));
  EXPECT_EQ(r[1].RequestID, "124");
  EXPECT_EQ(r[2].RequestID, "126");
  EXPECT_EQ(layer()->NoOfRequests(), 3);
  auto* button = engine::GameObject::create("messages")->addComponent<FBMessageButton>();
  auto* count = engine::GameObject::create("count")->addComponent<engine::Text>();
  button->MessagesCountText = count;
  button->GotMessages();
  EXPECT_EQ(count->text, "3");

  layer()->ShowRequests();
  ASSERT_EQ(FBMainMenu::SendRows.size(), 1u);
  // The row shows "Ann Long-S", ten characters with the space counted, while requestsDetails above
  // still holds the full name.
  EXPECT_EQ(FBMainMenu::SendRows[0].FriendName, "Ann Long-S");
  EXPECT_EQ(FBMainMenu::SendRows[0].InformationText, "Asked for Life");
  ASSERT_EQ(FBMainMenu::AcceptRows.size(), 2u);
  EXPECT_EQ(FBMainMenu::AcceptRows[0].InformationText, "Gave you a Life");
  // The two id lists run in step: position 0 is gift 124 from friend 1002, position 1 is gift 126
  // from friend 1001. Code that drops or reorders an entry in one has to do the same in the other.
  EXPECT_EQ(FBMainMenu::AcceptRequestIds, (std::vector<std::string>{"124", "126"}));
  EXPECT_EQ(FBMainMenu::AcceptLifeIds, (std::vector<std::string>{"1002", "1001"}));
}

// Names in several scripts, cut to whole characters where a label shows them: ten on a request row, five
// on a friends board tile.
struct NameCut {
  const char* name;
  const char* row;
  const char* tile;
};
// Shared by the row test and the tile test. The limits count characters and not bytes: an emoji
// here takes four bytes in UTF-8, so ten of them fill 40 bytes on a row and five fill 20 on a
// tile. The six-character Japanese name fits a row whole and loses one character on a tile, and
// "Bo" is shorter than both limits and stays as it is.
const NameCut nameCuts[] = {
    {"王小明同学的好朋友们来了", "王小明同学的好朋友们", "王小明同学"},
    {"Zoë Ångström", "Zoë Ångstr", "Zoë Å"},
    {"Владимирович", "Владимиров", "Влади"},
    {"محمد عبد الله", "محمد عبد ا", "محمد "},
    {"さくらちゃん", "さくらちゃん", "さくらちゃ"},
    {"😀😃😄😁😆😅🤣😂🙂🙃😉", "😀😃😄😁😆😅🤣😂🙂🙃", "😀😃😄😁😆"},
    {"Bo", "Bo", "Bo"},
};

TEST_F(Social, RequestRowsShowTheFirstTenCharactersOfANameInAnyScript) {
  // Each name comes with its own request id from 300 up and its own sender from 2000 up, so no two
  // requests can be taken for one. The text "Life" makes them asks, which end up in SendRows.
  std::vector<BackendTestServer::SocialRequest> requests;
  for (size_t i = 0; i < std::size(nameCuts); ++i)
    requests.push_back({std::to_string(300 + i), "Life", std::to_string(2000 + i), nameCuts[i].name});
  server.setAppRequests(requests);
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return layer()->requestsDetails.size() == std::size(nameCuts); }));
  layer()->ShowRequests();
  ASSERT_EQ(FBMainMenu::SendRows.size(), std::size(nameCuts));
  // Rows are compared by position, so the order of the server's answer has to survive into the
  // send tab.
  for (size_t i = 0; i < std::size(nameCuts); ++i) EXPECT_EQ(FBMainMenu::SendRows[i].FriendName, nameCuts[i].row);
}

TEST_F(Social, AHostileIdInAnAnswerIsRefused) {
  // The first two entries have a malformed request id, and the third has a good request id but a
  // malformed sender, so both fields must be checked. Only the fourth passes, cut to 131.
  server.setAppRequests({{"../../me/feed", "Accept Life", "1001", "Eve"},
                         {"12?x=1", "Accept Life", "1001", "Eve"},
                         {"130_1", "Accept Life", "1001/../../x", "Eve"},
                         {"131_1", "Accept Life", "1002", "Bob"}});
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return !layer()->requestsDetails.empty(); }));
  ASSERT_EQ(layer()->requestsDetails.size(), 1u);
  EXPECT_EQ(layer()->requestsDetails[0].RequestID, "131");

  // A delete of an id that is not digits and '_' never leaves the device.
  server.clearSocialCalls();
  layer()->DeleteRequest(std::vector<std::string>{"../me/feed", "me", "1/2"});
  settle();
  // The prefix "/" matches any path, so this counts every delete that could have arrived, whatever
  // its id.
  EXPECT_EQ(calls("DELETE", "/"), 0);
  // The client itself refuses such paths whoever asks.
  HttpSocialClient client(server.address());
  // An empty string is the client's refusal, given for ".." at the start of a path as well as
  // further in. The last case shows what happens to a query instead: the space is encoded, while
  // the & that separates parameters is left alone.
  EXPECT_EQ(client.graphUrl("DELETE", "/../x", {}), "");
  EXPECT_EQ(client.graphUrl("GET", "/1001/picture/../../y", {}), "");
  EXPECT_EQ(client.graphUrl("GET", "/me/apprequests?access_token=a b&x", {}),
            server.address() + "/me/apprequests?access_token=a%20b&x");
}

TEST_F(Social, AcceptingGiftsAddsLivesClampedAndDeletesThem) {
  // Taking five lives away empties the count, which stops at zero, and adding four then gives a
  // known start. The accept below would reach 4 + 2 = 6 without the cap.
  CountTimer::Instance()->AddLives(-5);
  CountTimer::Instance()->AddLives(4);
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return layer()->NoOfRequests() == 3; }));
  layer()->ShowRequests();
  // Index 1 is the accept tab and 0 the send tab; SendOrAcceptLives acts on the one that is set
  // here.
  FBMainMenu::ActiveRequestsList = 1;
  layer()->SendOrAcceptLives();
  EXPECT_EQ(StoreManager::NoOfLives, 5) << "two gifts on four lives stop at five";
  ASSERT_TRUE(until([&] { return server.appRequests().size() == 2; }));
  std::vector<std::string> left;
  for (const auto& r : server.appRequests()) left.push_back(r.id);
  // The layer deletes by the cut ids 124 and 126. What stays on the server is the unanswered ask
  // and the invite, and of these the layer counts just the ask.
  EXPECT_EQ(left, (std::vector<std::string>{"123_456", "125_456"}));
  EXPECT_EQ(layer()->NoOfRequests(), 1);
}

// Two gifts from one friend are two rows; whatever the player ticks, untick and ticks again, each row
// ticked at the accept is one life, and only the ticked gifts are deleted.
TEST_F(Social, EveryTickedGiftPaysAlsoTwoFromOneFriend) {
  struct Case {
    const char* name;
    std::vector<std::pair<size_t, bool>> ticks;  // row of the accept tab, tick state set
    int lives;
    std::vector<std::string> left;
  };
  // A case starts at one life, so three paid gifts make 4 and two make 3. Both stay under the cap
  // of five, which would otherwise hide a gift paid twice. The last column names the gifts that
  // must survive on the server because they were not ticked.
  const Case cases[] = {
      {"all as shown", {}, 4, {}},
      {"first unticked and ticked again", {{0, false}, {0, true}}, 4, {}},
      {"second unticked and ticked again", {{1, false}, {1, true}}, 4, {}},
      {"one of the friend's two unticked", {{1, false}}, 3, {"202_1"}},
      {"both of the friend's unticked, one again", {{0, false}, {1, false}, {1, true}}, 3, {"201_1"}},
  };
  scenes::addSocialPopups();
  ASSERT_TRUE(loggedIn());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setAppRequests({{"201_1", "Accept Life", "1001", "Ann"},
                           {"202_1", "Accept Life", "1001", "Ann"},
                           {"203_1", "Accept Life", "1002", "Bob"}});
    // The cases use the same three request ids again, so the record of removed ids is emptied
    // first; what an earlier case accepted must not bear on the gifts of this one.
    FBMainMenu::RemovedRequestIDS.clear();
    layer()->RefreshRequests();
    ASSERT_TRUE(until([&] { return layer()->requestsDetails.size() == 3; }));
    // Brings the lives to exactly one, whatever the case before left. After the first case, for
    // example, 4 - 5 stops at zero and the next line adds 1.
    CountTimer::Instance()->AddLives(-5);
    CountTimer::Instance()->AddLives(1);
    layer()->ShowRequests();
    h.frames();
    std::vector<SelectRequest*> gifts;
    // The true asks for inactive objects as well, since the rows may sit in a tab that is not
    // showing. Rows that offer to send a life are filtered out, which leaves the three gifts.
    for (SelectRequest* tick : engine::GameObject::findObjectsOfType<SelectRequest>(true))
      if (!tick->ParentDetails->IsExistedToSent) gifts.push_back(tick);
    ASSERT_EQ(gifts.size(), 3u);
    // Sorting by request id ties the row numbers in the case table to fixed gifts: 0 is 201, 1 is
    // 202 and 2 is 203. The order in which the search returns the rows then does not matter.
    std::sort(gifts.begin(), gifts.end(), [](SelectRequest* a, SelectRequest* b) {
      return a->ParentDetails->RequestID < b->ParentDetails->RequestID;
    });
    // Goes through the toggle, as a tap would, so that the selection lists are changed by the
    // layer's own code and not by the test.
    for (auto [row, on] : c.ticks) gifts[row]->CurrentToggle->setIsOn(on);
    FBMainMenu::ActiveRequestsList = 1;
    layer()->SendOrAcceptLives();
    EXPECT_EQ(StoreManager::NoOfLives, c.lives);
    ASSERT_TRUE(until([&] { return server.appRequests().size() == c.left.size(); }));
    std::vector<std::string> left;
    for (const auto& r : server.appRequests()) left.push_back(r.id);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(Social, SendingALifeDeletesTheAskOnlyWhenTheSendWentOut) {
  ASSERT_TRUE(loggedIn());
  ASSERT_TRUE(until([&] { return layer()->NoOfRequests() == 3; }));
  const int lives = StoreManager::NoOfLives;
  // Two ways for a send to fail: the player closes the dialog, which comes as a normal 200 answer,
  // or the server reports an error. In both the friend's ask has to stay, or the friend would get
  // nothing and the player could not try again.
  for (const auto& [status, answer] : std::vector<std::pair<int, std::string>>{{200, R"({"cancelled":true})"},
                                                                               {500, R"({"error":"down"})"}}) {
    layer()->ShowRequests();
    server.setDialogAnswer("apprequests", answer, status);
    FBMainMenu::ActiveRequestsList = 0;
    layer()->SendOrAcceptLives();
    settle();
    EXPECT_EQ(calls("DELETE", "/"), 0) << answer;
    EXPECT_EQ(layer()->NoOfRequests(), 3) << answer;
  }
  layer()->ShowRequests();
  // A scripted dialog answer serves one dialog, so this third try gets the server's usual answer
  // and goes through. Of the four requests on the server, three are then left.
  layer()->SendOrAcceptLives();
  ASSERT_TRUE(until([&] { return calls("DELETE", "/") == 1; }));
  EXPECT_EQ(calls("DELETE", "/123"), 1);
  EXPECT_EQ(StoreManager::NoOfLives, lives) << "sending a life costs none";
  ASSERT_TRUE(until([&] { return server.appRequests().size() == 3; }));
  // The loop overwrites the flag at each dialog call, so its final value tells about the last one,
  // the send that succeeded.
  bool sent = false;
  for (const auto& c : server.socialCalls())
    if (c.path == "/dialog/apprequests") sent = c.body.find("\"Accept Life\"") != std::string::npos;
  EXPECT_TRUE(sent);
}

TEST_F(Social, AskingForLivesGoesToTheOpenTabsFriends) {
  ASSERT_TRUE(loggedIn());
  int closed = 0;
  FBMainMenu::closeFriendsListHook = [&closed] { ++closed; };
  // Both tabs have friends picked, and tab 1 is the open one. The request must name 1001 alone and
  // leave out the two picked for an invitation.
  FBMainMenu::AskLifeIds = {"1001"};
  FBMainMenu::InvitionIds = {"1003", "1004"};
  FBMainMenu::ActiveFriendsList = 1;
  AskLives::AskLifeEvent();
  ASSERT_TRUE(until([&] { return closed == 1; }));
  std::string body;
  for (const auto& c : server.socialCalls())
    if (c.path == "/dialog/apprequests") body = c.body;
  EXPECT_NE(body.find("\"to\":[\"1001\"]"), std::string::npos) << body;
  EXPECT_NE(body.find("\"action_type\":\"askfor\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"message\":\"Life\""), std::string::npos) << body;

  // The invitation list is still filled here, so an empty open tab must not fall back on the other
  // tab's friends.
  FBMainMenu::AskLifeIds.clear();
  server.clearSocialCalls();
  AskLives::AskLifeEvent();
  settle();
  EXPECT_EQ(calls("POST", "/dialog/"), 0) << "no recipient, no request";
}

TEST_F(Social, ShareIsAFeedPostWithPermissionAndTheDialogWithout) {
  ASSERT_TRUE(loggedIn());
  engine::platform::PushClient::clearTags();
  BeatenFriends::beatedPersonName = "Ann & Bob";
  TeskLevelParserXML::currentLevel = 7;
  layer()->ShareOnBeat();  // no publish permission yet: asks, is granted, posts
  ASSERT_TRUE(until([&] { return calls("POST", "/me/feed") == 1; }));
  std::string body;
  for (const auto& c : server.socialCalls())
    if (c.path == "/me/feed") body = c.body;
  // The message is encoded inside the link, and the link again as the form's value.
  const std::string msg = engine::Http::urlEncode(FBMainMenu::beatText("Ann & Bob", 7, false));
  // The double encoding shows at the & in the name: it becomes %26 inside the message, and the
  // second pass turns the percent sign into %25, so the body carries %2526. With a single pass the
  // name would break the link's parameters apart once the form is decoded.
  EXPECT_EQ(body, "link=" + engine::Http::urlEncode(layer()->GAME_URL_URI + "index.php?id=Mellowmere&msg=" + msg));
  ASSERT_TRUE(until([] { return engine::platform::PushClient::tag("FBShapi").has_value(); }));

  // Refused: the dialog; closed without sharing is no success.
  restart();
  // The fixture is loaded again because the first half changed the server's state by granting the
  // publish permission. After that the permission is refused, which sends the share to the dialog.
  server.useSocialFixture();
  server.setPublishGranted(false);
  engine::platform::PushClient::clearTags();
  ASSERT_TRUE(loggedIn());
  server.setDialogAnswer("share", R"({"cancelled":true})");
  layer()->ShareLevelComplete();
  ASSERT_TRUE(until([&] { return calls("POST", "/dialog/share") == 1; }));
  settle();
  // The push tag is the mark of a successful share, so it must be missing after a closed dialog.
  // The second share, with no scripted answer left, sets it.
  EXPECT_FALSE(engine::platform::PushClient::tag("FBSh"));
  layer()->ShareLevelComplete();
  ASSERT_TRUE(until([] { return engine::platform::PushClient::tag("FBSh").has_value(); }));
  EXPECT_EQ(calls("POST", "/me/feed"), 0);
}

TEST(SocialTexts, ShareTextsShowChallengeLevelsFromOne) {
  EXPECT_EQ(FBMainMenu::levelCompleteText(5),
            "Yay! Just scored 3 Stars in Level 5 of Mellowmere. Try and beat me in this yummy adventure!");
  // The third argument picks the wording with "Wizard Level". The number appears in the text just
  // as it was passed, with no offset.
  EXPECT_EQ(FBMainMenu::beatText("Ann", 5, true),
            "I beat Ann's score in Wizard Level 5 in Mellowmere! You can earn gold too.Play now!");
  // Width and height enter the path only when they are given. The result starts with a slash and
  // has no host, so the client has to add the server's address.
  EXPECT_EQ(Util::GetPictureURL("me", 128, 128), "/me/picture?g&width=128&height=128&redirect=false");
  EXPECT_EQ(Util::GetPictureURL("42"), "/42/picture?g&redirect=false");
}

TEST(SocialStandIn, WithNoServerThePlayerIsNeverLoggedIn) {
  // No client is set here, so the layer keeps its default one, which refuses the login.
  // loadingState must still reach DONE, as nothing more will arrive that could end the loading.
  resetAll();
  harness::Harness h;
  FBMainMenu* layer = FBMainMenu::Instance();
  h.frames(3);
  layer->LoginEventHandler();
  h.frames(3);
  EXPECT_FALSE(FBMainMenu::IsLoggedIn);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 0);
  EXPECT_EQ(layer->loadingState, FBMainMenu::LoadingState::DONE);
  resetAll();
}

// ---------------------------------------------------------------- the friends board

std::vector<PlayFabFBFriend> friendsWith(std::vector<std::pair<std::string, int>> scores) {
  std::vector<PlayFabFBFriend> out;
  for (auto& [name, s] : scores) {
    PlayFabFBFriend f;
    f.Name = name;
    // Ids count up from 2000 by position, so the first friend is 2000 and the second 2001. Tests
    // use this to predict picture paths and to fill PlayerNames.
    f.FacebookID = std::to_string(2000 + out.size());
    f.LevelScore = s;
    out.push_back(f);
  }
  return out;
}

TEST(FriendsRanking, RanksByScoreWithTiesInOrderAndThePlayerFirst) {
  struct Case {
    int player;
    std::vector<std::pair<std::string, int>> friends;
    std::vector<int> order;  // -1 the player
  };
  // The expected order lists indexes into the friends of the case. In the first one all three of
  // 500 tie, so the player comes first, then A and B as listed, and C with 499 last. In the third,
  // scores of zero and below are dropped, the player's own included, which leaves B alone.
  const std::vector<Case> cases{
      {500, {{"A", 500}, {"B", 500}, {"C", 499}}, {-1, 0, 1, 2}},
      // A 499 listed before two 500s stays below them.
      {500, {{"C", 499}, {"A", 500}, {"B", 500}}, {-1, 1, 2, 0}},
      {0, {{"A", 0}, {"B", 10}, {"C", -3}}, {1}},
      {300, {{"A", 301}, {"B", 299}}, {0, -1, 1}},
      {0, {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> got;
    for (const auto& e : FriendsList::rank(c.player, friendsWith(c.friends))) got.push_back(e.index);
    EXPECT_EQ(got, c.order) << "player " << c.player;
  }
}

class FriendsBoard : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  // An entry names its friend by index, so checkBeaten must be given the same vector that was
  // ranked here.
  std::vector<FriendsList::Entry> board(int player, const std::vector<PlayFabFBFriend>& f) {
    return FriendsList::rank(player, f);
  }
  harness::Harness h;
};

TEST_F(FriendsBoard, AFriendWhoseNameHasNotComeYetIsNeverBeatenAsNobody) {
  auto* list = engine::GameObject::create("board")->addComponent<FriendsList>();
  auto f = friendsWith({{"", 700}});
  // A best score of 0 and a new score of 800 let the check run, and the friend with 700 is passed.
  BeatenFriends::CurrentPlayerLevelBestScore = 0;
  BeatenFriends::CurrentPlayerLevelScore = 800;
  list->checkBeaten(board(800, f), f);
  ASSERT_TRUE(LevelComplete::IsFBScoreBeaten);
  EXPECT_FALSE(BeatenFriends::beatedPersonName.empty());
  EXPECT_EQ(FBMainMenu::beatText(BeatenFriends::beatedPersonName, 3, false).find("I beat 's"), std::string::npos);
  // Once the network has told the name, it is the one shown.
  FBMainMenu::PlayerNames[f[0].FacebookID] = "Mona Lisa";
  // The flag was raised by the first check and is put back by hand. The second check then finds
  // the name through the friend's id, although the Name in the list is still empty.
  LevelComplete::IsFBScoreBeaten = false;
  list->checkBeaten(board(800, f), f);
  EXPECT_EQ(BeatenFriends::beatedPersonName, "Mona Lisa");
}

TEST_F(FriendsBoard, TheFriendBelowIsBeatenAndUpToThreeAreListed) {
  auto* list = engine::GameObject::create("board")->addComponent<FriendsList>();
  // All four friends are below 800, but the arrays stop after three, so "Four" is left out. The
  // single fields describe the friend directly below the player, here "Seven" with 700.
  auto f = friendsWith({{"Seven", 700}, {"Six", 600}, {"Five", 500}, {"Four", 400}});
  BeatenFriends::CurrentPlayerLevelBestScore = 0;
  BeatenFriends::CurrentPlayerLevelScore = 800;
  list->checkBeaten(board(800, f), f);
  EXPECT_TRUE(LevelComplete::IsFBScoreBeaten);
  EXPECT_EQ(BeatenFriends::beatedPersonName, "Seven");
  EXPECT_EQ(BeatenFriends::beatedScore, "700");
  EXPECT_EQ(BeatenFriends::beatedPicurl, "/2000/picture?g&redirect=false");
  EXPECT_EQ(BeatenFriends::beatedPersonName_array, (std::vector<std::string>{"Seven", "Six", "Five"}));
  EXPECT_EQ(BeatenFriends::beatedScore_array, (std::vector<std::string>{"700", "600", "500"}));
}

TEST_F(FriendsBoard, NoOneIsBeatenWhenThePlayerIsLastOrDetectionIsOff) {
  auto f = friendsWith({{"Nine", 900}, {"Seven", 700}});
  // Bound 0 is the case of a player with 100 points, who is last behind 700 and 900. Bound -1
  // switches the detection off: the player's 800 does pass 700, and still nobody may be reported.
  for (int bound : {0, -1}) {
    LevelComplete::IsFBScoreBeaten = false;
    BeatenFriends::reset();
    auto* list = engine::GameObject::create("board")->addComponent<FriendsList>();
    BeatenFriends::CurrentPlayerLevelBestScore = bound;
    BeatenFriends::CurrentPlayerLevelScore = bound < 0 ? 800 : 100;
    list->checkBeaten(board(bound < 0 ? 800 : 100, f), f);
    EXPECT_FALSE(LevelComplete::IsFBScoreBeaten) << bound;
    EXPECT_EQ(BeatenFriends::beatedPersonName, "") << bound;
  }
}

// ---------------------------------------------------------------- friends' progress from the backend

class FriendsProgress : public Social {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since it clears the statics and loads the social fixture
    // that the accounts below are added to. TotalLevels and currentLevel are not part of resetAll,
    // which is why TearDown sets them back to 0 itself.
    Social::SetUp();
    LevelsController::TotalLevels = 30;
    TeskLevelParserXML::currentLevel = 4;
    server.addSocialUser(BackendTestServer::socialToken, "1000");
    // The score key is "level" plus currentLevel, so with level 4 the boards read "level4". Bob
    // gets no unlock key on purpose, to show the default of level 1.
    ann = server.addAccountWithSocial("1001", {{"levelsUnlock_87", "12"}, {"level4", "500"}});
    bob = server.addAccountWithSocial("1002", {{"level4", "650"}});
    server.addFriends("1000", "1001");
    server.addFriends("1000", "1002");
  }
  void TearDown() override {
    LevelsController::TotalLevels = 0;
    TeskLevelParserXML::currentLevel = 0;
    Social::TearDown();
  }
  PlayFabInit* backend() {
    PlayFabInit* init = PlayFabInit::ensure();
    // The address is set before a frame runs, so that the first sign-in already goes to the test
    // server.
    init->backendAddress = server.address();
    return init;
  }
  std::string ann, bob;
};

TEST_F(FriendsProgress, LinkReadsFriendsThenTheirLevelsOneAtATime) {
  PlayFabInit* init = backend();
  ASSERT_TRUE(loggedIn());  // links once the backend signed in
  ASSERT_TRUE(until([&] { return !init->isGettingFriendsData; }));
  ASSERT_TRUE(init->PlayerFBFriends);
  ASSERT_EQ(init->PlayerFBFriends->size(), 2u);
  // Collected by id, so the test does not depend on the order in which the backend lists the
  // friends.
  std::map<std::string, int> levels;
  for (const auto& f : *init->PlayerFBFriends) levels[f.FacebookID] = f.LevelsFinished;
  EXPECT_EQ(levels["1001"], 12);
  EXPECT_EQ(levels["1002"], 1) << "no key: level 1";
  EXPECT_EQ(init->CurrentIndex, -1);
}

TEST_F(FriendsProgress, AnErrorInTheLevelsChainDoesNotKeepTheBoardsAwayForTheRun) {
  PlayFabInit* init = backend();
  ASSERT_TRUE(loggedIn());
  // The fault is set only after the friend list has been asked for. Set any earlier, it would hit
  // the sign-in or the list, and the levels chain would never start.
  ASSERT_TRUE(until([&] { return server.count("get-friends") == 1; }));
  server.setFault(BackendTestServer::Fault::ServerError, 3);  // the first friend's read fails, retries too
  ASSERT_TRUE(until([&] { return !init->isGettingFriendsData; }));
  server.setFault(BackendTestServer::Fault::None, 0);
  // The score chain now runs and fills the board.
  auto* board = engine::GameObject::create("board")->addComponent<FriendsList>();
  init->showScoresOn(board);
  // CurrentIndex is -1 whenever no chain is under way, so on its own it could hold before the
  // score chain has begun. The count of reads makes sure that the chain really ran.
  ASSERT_TRUE(until([&] { return init->CurrentIndex == -1 && server.count("get-user-data") >= 4; }));
  std::map<std::string, int> scores;
  for (const auto& f : *init->PlayerFBFriends) scores[f.FacebookID] = f.LevelScore;
  EXPECT_EQ(scores["1001"], 500);
  EXPECT_EQ(scores["1002"], 650);
}

TEST_F(FriendsProgress, TheScoreChainRefusesUntilTheLevelsChainEnded) {
  PlayFabInit* init = backend();
  auto* board = engine::GameObject::create("board")->addComponent<FriendsList>();
  settle(5);
  // Nobody logs in here, so the levels chain cannot end and isGettingFriendsData stays true. Reads
  // made so far are noted first, because only further ones would mean that the score chain had
  // started.
  const int before = server.count("get-user-data");
  init->showScoresOn(board);
  settle(20);
  EXPECT_TRUE(init->isGettingFriendsData);
  EXPECT_EQ(server.count("get-user-data"), before);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the login button and the pause

class LoginButton : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  // Builds a button with a text label as its child. The callback sets the kind of button before a
  // frame runs, so the component starts with its final flags.
  FBLoginButton* button(std::function<void(FBLoginButton&)> setUp) {
    engine::GameObject* holder = engine::GameObject::create("button");
    auto* b = holder->addComponent<FBLoginButton>();
    auto* label = engine::GameObject::create("label")->addComponent<engine::Text>();
    label->transform()->setParent(holder->transform());
    b->LoginStatusText = label;
    setUp(*b);
    return b;
  }
  harness::Harness h;
};

TEST_F(LoginButton, LabelsFollowTheLoginState) {
  struct Case {
    std::function<void(FBLoginButton&)> kind;
    std::string out, in;
  };
  // The columns are the label when logged out and when logged in. A share button has no text of
  // its own for the logged-out state, so "start" must survive there.
  const std::vector<Case> cases{
      {[](FBLoginButton&) {}, "Connect", "Disconnect"},
      {[](FBLoginButton& b) { b.IsAskForLives = true; }, "Get Lives", "Get Lives"},
      {[](FBLoginButton& b) { b.IsShare = true; }, "start", "Share It"},
  };
  for (const auto& c : cases) {
    FBLoginButton* b = button(c.kind);
    b->LoginStatusText->text = "start";
    b->ApplyState(false);
    EXPECT_EQ(b->LoginStatusText->text, c.out);
    // Without this flag a plain connect button hides itself on login, as the last check shows. The
    // label's object also takes the text as its name.
    b->ShouldBeActive = true;
    b->ApplyState(true);
    EXPECT_EQ(b->LoginStatusText->text, c.in);
    EXPECT_EQ(b->LoginStatusText->gameObject()->name, c.in);
  }
  FBLoginButton* hidden = button([](FBLoginButton&) {});
  hidden->ApplyState(true);
  EXPECT_FALSE(hidden->gameObject()->activeSelf()) << "a connect button goes once logged in";
}

TEST_F(LoginButton, ALoggedOutClickRemembersWhatToDoAfterTheLogin) {
  int asked = 0;
  FBLoginButton::LoginEvent.add("probe", [&asked] { ++asked; });
  FBLoginButton* share = button([](FBLoginButton& b) {
    b.IsShare = true;
    b.ShowFriendsOnLoggedIn = true;
  });
  // A logged-out click does not share at once. It asks for a login and leaves static flags that
  // tell the layer what to do afterwards, one for the share and one for the scores.
  // OpenPopupOnLoggedIn stays false because this button did not ask for it.
  share->AfterClick();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(FBMainMenu::IsShareOnLoggedIn);
  EXPECT_TRUE(FBMainMenu::ShoouldShowScores);
  EXPECT_FALSE(FBMainMenu::OpenPopupOnLoggedIn);

  FBMainMenu::IsFBPopupOpened = true;
  share->AfterClick();
  EXPECT_EQ(asked, 1) << "a popup of the layer is open";
}

TEST_F(LoginButton, ThePauseLastsASecond) {
  FBMainMenu* layer = FBMainMenu::Instance();
  GameManager::gamePaused = false;
  layer->makeGamePause();
  h.frames(1);
  EXPECT_TRUE(GameManager::gamePaused);
  // A little over a second is let pass, so the end of the pause does not hang on a single frame.
  h.advance(1.2);
  EXPECT_FALSE(GameManager::gamePaused);
}

}  // namespace

namespace {

TEST(SocialStandIn, ALoginKnownAtStartRunsTheAfterLoginStepsWithoutCoins) {
  resetAll();
  harness::Harness h;
  FBMainMenu* layer = FBMainMenu::Instance();
  // The cast to a reference throws if the default client is ever something else, so the test fails
  // here and not further down in a puzzling way.
  auto& standIn = dynamic_cast<engine::platform::StandInSocialClient&>(layer->client());
  standIn.allowLogin({"1000", "t", {"public_profile"}});
  // The login is made on the client, past the layer and before its first frame, so the layer finds
  // it ready when it starts. It must tell the buttons exactly once and pay no coins, unlike a
  // login the player makes in the game.
  standIn.logIn({}, nullptr);  // as if the library kept the login of an earlier run
  std::vector<bool> states;
  FBMainMenu::LoggedInEvent.add("probe", [&states](bool s) { states.push_back(s); });
  h.frames(3);
  EXPECT_EQ(states, std::vector<bool>{true});
  EXPECT_TRUE(FBMainMenu::IsLoggedIn);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 0);
  EXPECT_EQ(layer->loadingState, FBMainMenu::LoadingState::WAITING_FOR_INITIAL_PLAYER_DATA);
  resetAll();
}

TEST(SocialShareLink, TheLinksComeFromTheConfigurationAndAMissingIconKeepsTheLastOne) {
  resetAll();
  harness::Harness h;
  FBMainMenu* layer = FBMainMenu::Instance();
  auto* config = engine::GameObject::create("config")->addComponent<gameConfigs>();
  // The configuration is put in place by hand, and resetAll does not touch it. It is therefore set
  // to null at the end, so that later tests do not read links from this one.
  gameConfigs::mee = config;
  config->xmlDoc = std::make_unique<pugi::xml_document>();
  config->xmlDoc->load_string(R"(<gameconfigs><shareLink urlFB2="https://a.example/s/" urlICON="https://a.example/i.png"/></gameconfigs>)");
  layer->getDynamicGameURL();
  EXPECT_EQ(layer->GAME_URL_URI, "https://a.example/s/");
  EXPECT_EQ(layer->GAME_ICON_URL_URI, "https://a.example/i.png");
  // Loading again replaces the whole document, so the icon is really gone from it. The link must
  // change while the icon keeps the value of the first read.
  config->xmlDoc->load_string(R"(<gameconfigs><shareLink urlFB2="https://b.example/s/"/></gameconfigs>)");
  layer->getDynamicGameURL();
  EXPECT_EQ(layer->GAME_URL_URI, "https://b.example/s/");
  EXPECT_EQ(layer->GAME_ICON_URL_URI, "https://a.example/i.png");
  gameConfigs::mee = nullptr;
  resetAll();
}

}  // namespace

namespace {

class FriendsBoardTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAll();
    TeskLevelParserXML::currentLevel = 4;
    init = PlayFabInit::ensure();
    board = engine::GameObject::create("board")->addComponent<FriendsList>();
    engine::GameObject* parent = engine::GameObject::create("tiles");
    board->ScrollParent = parent->transform();
    engine::GameObject* message = engine::GameObject::create("message");
    message->addComponent<engine::Text>();
    board->LoadingText = message;
    engine::GameObject* prefab = engine::GameObject::create("tile");
    auto* tile = prefab->addComponent<LevelTile>();
    auto* name = engine::GameObject::create("name")->addComponent<engine::Text>();
    auto* score = engine::GameObject::create("score")->addComponent<engine::Text>();
    // The name is attached before the score, and tiles() reads child 0 as the name and child 1 as
    // the score. Swapping these two lines would swap the pairs it returns.
    name->transform()->setParent(prefab->transform());
    score->transform()->setParent(prefab->transform());
    tile->NameText = name;
    tile->ScoreText = score;
    // The prefab itself is switched off and stands outside ScrollParent, so it is never counted
    // among the tiles.
    prefab->setActive(false);
    board->FriendPrefab = prefab;
  }
  void TearDown() override {
    TeskLevelParserXML::currentLevel = 0;
    resetAll();
  }
  std::vector<std::pair<std::string, std::string>> tiles() {
    std::vector<std::pair<std::string, std::string>> out;
    for (engine::Transform* t : board->ScrollParent->children()) {
      out.push_back({t->getChild(0)->gameObject()->getComponent<engine::Text>()->text,
                     t->getChild(1)->gameObject()->getComponent<engine::Text>()->text});
    }
    return out;
  }
  harness::Harness h;
  PlayFabInit* init = nullptr;
  FriendsList* board = nullptr;
};

TEST_F(FriendsBoardTiles, TilesComeAfterTheWaitHighestFirstWithShortNames) {
  init->PlayerFBFriends = friendsWith({{"Christopher", 300}, {"Al", 0}, {"Bea", 900}});
  // The player's own score comes from the local data under the current level's key, and with 500
  // it lands between Bea and Christopher. Al has 0 points and gets no tile.
  init->LocalPlayerData()["level4"] = "500";
  GameStateManager::Instance()->setUsername("Maximilian");
  board->ShowFriends();
  // The tiles are absent after 1.0 second and there after 2.2, so the wait ends somewhere between
  // the two.
  h.advance(1.0);
  EXPECT_TRUE(tiles().empty()) << "nothing before the wait";
  h.advance(1.2);
  EXPECT_EQ(tiles(), (std::vector<std::pair<std::string, std::string>>{
                         {"Bea", "900"}, {"Maxim", "500"}, {"Chris", "300"}}));
  EXPECT_FALSE(board->LoadingText->activeSelf());
}

TEST_F(FriendsBoardTiles, TileNamesAreCutToWholeCharacters) {
  for (const NameCut& c : nameCuts) {
    SCOPED_TRACE(c.name);
    init->PlayerFBFriends = friendsWith({{c.name, 900}});
    init->LocalPlayerData()["level4"] = "500";
    GameStateManager::Instance()->setUsername(c.name);
    board->ShowFriends();
    h.advance(2.2);
    EXPECT_EQ(tiles(), (std::vector<std::pair<std::string, std::string>>{{c.tile, "900"}, {c.tile, "500"}}));
    // The tiles of this name are removed and given their frames to go before the next name is
    // shown; otherwise the next comparison, which expects exactly two tiles, could still meet the
    // old ones.
    for (engine::Transform* t : board->ScrollParent->children()) engine::destroy(t->gameObject());
    h.frames();
  }
}

TEST_F(FriendsBoardTiles, WithNoScoresTheBoardInvites) {
  // The emplace makes a list that is present but empty, which differs from one that has not
  // arrived. The player has no score for the level either, so the ranking is empty and the message
  // stays on the screen.
  init->PlayerFBFriends.emplace();
  board->ShowFriends();
  h.advance(2.2);
  EXPECT_TRUE(tiles().empty());
  EXPECT_TRUE(board->LoadingText->activeSelf());
  EXPECT_EQ(board->message(), "Invite and compete with your friends");
}

}  // namespace
