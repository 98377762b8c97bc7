// The backend sign-in, the write path and the merge end to end against a loopback server speaking the
// protocol of social/README.md.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "economy/counts/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/HttpBackendClient.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "social/FBMainMenu.h"
#include "social/GetPlayFabData.h"
#include "social/PlayFabHandler.h"
#include "social/PlayFabInit.h"
#include "support/BackendTestServer.h"
#include "support/Harness.h"

using engine::ArrayPrefs;
using engine::PlayerPrefs;
using harness::BackendTestServer;

namespace {

// Each test talks to its own loopback server. PlayFabInit signs in and gives the account id to
// PlayFabHandler, which sends the waiting writes, while GetPlayFabData merges the progress of the
// device with that of the account. All three keep static state, and so do the social login flags,
// so everything is reset before and after each test. Setting the flags before start makes the
// first sign-in go on to the social link.
class Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayFabInit::resetStatics();
    PlayFabHandler::resetStatics();
    GetPlayFabData::resetStatics();
    FBMainMenu::IsLoggedIn = false;
    FBMainMenu::AccessToken.clear();
    // Star strings are padded to this many levels in a merge, and the expected strings below count
    // on 30.
    LevelsController::TotalLevels = 30;
  }
  void TearDown() override {
    FBMainMenu::IsLoggedIn = false;
    FBMainMenu::AccessToken.clear();
    LevelsController::TotalLevels = 0;
    PlayFabInit::resetStatics();
    PlayFabHandler::resetStatics();
    GetPlayFabData::resetStatics();
  }

  // The run's sign-in object talking to the test server; it signs in on its first frame.
  PlayFabInit* start(const std::string& address) {
    PlayFabInit* init = PlayFabInit::ensure();
    // The address must be set before the next frame, when the object signs in.
    init->backendAddress = address;
    return init;
  }
  PlayFabHandler* handler() { return PlayFabHandler::Instance(); }

  // Frames (with a little real time for the server's thread) until done, or about 20 s of engine time.
  bool until(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more look, for a condition that became true in the last frame.
    return done();
  }
  // Frames until no request is on its way and the outbox is empty.
  // Frames until signed in, nothing is on its way or waiting, and no merge is due.
  bool settled() {
    return until([&] {
      PlayFabInit* init = PlayFabInit::Instance();
      GetPlayFabData* merge = GetPlayFabData::Instance();
      // An empty outbox alone does not mean the end: a batch may be on its way, or a merge may be
      // about to write more. Both singletons are used without a null check, so this may be called
      // only after start.
      return !handler()->playFabId.empty() && !handler()->busy() && PlayFabHandler::pendingBatches().empty() &&
             !init->IsGettingSyncData && !merge->GotDataWithFB;
    });
  }
  std::string remote(const std::string& account, const std::string& key) {
    // This is a copy of the server's accounts, so looking up an unknown account adds an empty one
    // to the copy only and the answer is the no-value mark. The mark also tells a missing key from
    // one stored as an empty text.
    auto accounts = server.accounts();
    auto& data = accounts[account].data;
    auto it = data.find(key);
    return it == data.end() ? "<none>" : it->second.value;
  }

  harness::Harness h;
  BackendTestServer server;
};

// The id has 15 characters, starts with T and is kept in the preferences. Asking again must return
// the same one, or the next sign-in would land on another account.
TEST_F(Backend, SignsInWithTheDeviceCustomIdAndKeepsIt) {
  start(server.address());
  ASSERT_TRUE(until([&] { return !handler()->playFabId.empty(); }));
  const std::string customId = PlayerPrefs::getString(PlayFabInit::customIdKey);
  ASSERT_EQ(customId.size(), 15u);
  EXPECT_EQ(customId[0], 'T');
  EXPECT_EQ(server.accountOfCustomId(customId), handler()->playFabId);
  EXPECT_FALSE(PlayFabInit::Instance()->SessionTicket.empty());
  EXPECT_EQ(PlayFabInit::GetCustomerID(), customId) << "made once";
}

TEST_F(Backend, AWriteAppearsOnTheServerPublicOnlyWhereFriendsReadIt) {
  start(server.address());
  ASSERT_TRUE(until([&] { return !handler()->playFabId.empty(); }));
  // One call mixes both kinds of key. The permission belongs to a whole request, so the handler
  // has to split the call: the unlocked level and the score go out as public, the stars and the
  // address as private.
  handler()->SetPlayerData({"levelsUnlock_87", "level3", "levelstarsdata_87", "Email"}, {"4", "1200", "332", "a@b.c"});
  ASSERT_TRUE(settled());
  auto accounts = server.accounts();
  auto& data = accounts[handler()->playFabId].data;
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data["levelsUnlock_87"].value, "4");
  EXPECT_TRUE(data["levelsUnlock_87"].isPublic);
  EXPECT_TRUE(data["level3"].isPublic);
  EXPECT_FALSE(data["levelstarsdata_87"].isPublic);
  EXPECT_FALSE(data["Email"].isPublic) << "personal data stays private";
  int sentWithEmail = 0;
  // The stored flags could be right even if the address had first travelled in a public request,
  // so the requests themselves are searched: exactly one may contain it, and that one must be
  // private.
  for (const auto& r : server.received())
    if (r.body.find("a@b.c") != std::string::npos) {
      ++sentWithEmail;
      EXPECT_EQ(r.operation, "update-user-data");
      EXPECT_EQ(nlohmann::json::parse(r.body)["permission"], "Private");
    }
  EXPECT_EQ(sentWithEmail, 1);
}

TEST_F(Backend, WritesMadeBeforeSignInArriveAfterItInOrderAndSurviveARestart) {
  // A run that ends before any sign-in: the writes wait in the preferences.
  {
    // A handler on a bare object, with no sign-in object beside it, so nothing can be sent and
    // both writes have to wait.
    auto* lone = engine::GameObject::create("lone")->addComponent<PlayFabHandler>();
    lone->SetPlayerData({"levelsUnlock_87"}, {"2"});
    lone->SetPlayerData({"levelsUnlock_87", "level1"}, {"3", "500"});
    engine::destroy(lone->gameObject());
    h.frames(1);
    // Drops the static state of the destroyed handler, so that start builds a new one.
    PlayFabHandler::resetStatics();
  }
  PlayerPrefs::close();
  PlayerPrefs::open(h.dataFolder());
  // The two calls stay two batches and keep their order. Both set the unlocked level, so sending
  // them the other way round would leave 2 on the server instead of 3.
  ASSERT_EQ(PlayFabHandler::pendingBatches().size(), 2u);
  start(server.address());
  ASSERT_TRUE(settled());
  EXPECT_EQ(remote(handler()->playFabId, "levelsUnlock_87"), "3") << "the later write wins";
  EXPECT_EQ(remote(handler()->playFabId, "level1"), "500");
  EXPECT_EQ(server.count("update-user-data"), 2);
}

TEST_F(Backend, ARefusedLinkFallsBackToTheSocialAccountAndMergesBothWays) {
  // The device: level 25 unlocked, stars and best scores for levels 1..24; the social account elsewhere
  // reached level 20 with other stars and a better score on level 2.
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 25);
  PlayerPrefs::setString(StoreManager::levelstarsStr, "3210");
  std::vector<int> bests(30, 0);
  // Scores are stored from index 0 for level 1, so level 1 gets 100 and level 24 gets 2400. Level
  // 25 is unlocked but not yet played and keeps 0.
  for (int i = 0; i < 24; ++i) bests[static_cast<size_t>(i)] = 100 * (i + 1);
  ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, bests);
  server.addSocialUser("token-1", "social-1");
  // The social account already belongs to this other backend account, which is why the link is
  // refused and a social login has to follow.
  const std::string other = server.addAccountWithSocial(
      "social-1", {{"levelsUnlock_87", "20"}, {"levelstarsdata_87", "1302"}, {"level2", "9999"}, {"level26", "5"}});
  FBMainMenu::IsLoggedIn = true;
  FBMainMenu::AccessToken = "token-1";
  start(server.address());
  ASSERT_TRUE(until([&] { return handler()->playFabId == other; }));
  ASSERT_TRUE(settled());

  EXPECT_EQ(server.count("link-social"), 1);
  EXPECT_EQ(server.count("login-social"), 1);
  EXPECT_EQ(remote(other, "levelsUnlock_87"), "25") << "the device's higher level goes up";
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 25);
  // Stars are merged level by level, taking the larger digit: 3210 and 1302 give 3, 3, 1, 2. The
  // remaining 26 of the 30 levels are filled with zeros.
  const std::string stars = "3312" + std::string(26, '0');
  EXPECT_EQ(PlayerPrefs::getString(StoreManager::levelstarsStr), stars);
  EXPECT_EQ(remote(other, "levelstarsdata_87"), stars);
  EXPECT_EQ(ArrayPrefs::getIntArray(StoreManager::BEST_SCORES)[1], 9999) << "the better remote score comes down";
  EXPECT_EQ(remote(other, "level2"), "9999");
  EXPECT_EQ(remote(other, "level24"), "2400");
  // A level without a score is not uploaded at all, not even as 0.
  EXPECT_EQ(remote(other, "level25"), "<none>");
  // Scores went up ten keys to a request: 10, 10 and 4.
  std::vector<size_t> scoreBatches;
  for (const auto& r : server.received())
    if (r.operation == "update-user-data") {
      auto data = nlohmann::json::parse(r.body)["data"];
      bool scores = true;
      // A request counts as scores when each of its keys is public and none is the unlocked level.
      // This leaves out the private star uploads and the write of the level itself.
      for (const auto& [k, v] : data.items()) scores = scores && PlayFabHandler::isPublicKey(k) && k != "levelsUnlock_87";
      if (scores) scoreBatches.push_back(data.size());
    }
  EXPECT_EQ(scoreBatches, (std::vector<size_t>{10, 10, 4}));
}

TEST_F(Backend, ANewDeviceTakesTheHigherLevelAndItsScores) {
  server.addSocialUser("token-2", "social-2");
  const std::string other = server.addAccountWithSocial(
      "social-2", {{"levelsUnlock_87", "12"}, {"level5", "777"}, {"levelstarsdata_87", "33"}});
  FBMainMenu::IsLoggedIn = true;
  FBMainMenu::AccessToken = "token-2";
  start(server.address());
  ASSERT_TRUE(until([&] { return handler()->playFabId == other; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 12);
  // With level 12 unlocked, levels 1 to 11 have been passed, so the list must have grown to at
  // least 11 entries on a device that had none.
  ASSERT_GE(ArrayPrefs::getIntArray(StoreManager::BEST_SCORES).size(), 11u);
  EXPECT_EQ(ArrayPrefs::getIntArray(StoreManager::BEST_SCORES)[4], 777) << "best scores come back on a new device";
  EXPECT_EQ(remote(other, "levelsUnlock_87"), "12");
}

TEST_F(Backend, ANewAccountMadeByTheSocialLoginGetsAllOfTheProgress) {
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 5);
  PlayerPrefs::setString(StoreManager::levelstarsStr, "3213");
  ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, {10, 20, 30, 40});
  server.addSocialUser("token-4", "social-4");
  // The social flags are still off, so this first sign-in ends on the device's own account and the
  // link can be started by hand afterwards.
  start(server.address());
  ASSERT_TRUE(until([&] { return !handler()->playFabId.empty(); }));
  const std::string device = handler()->playFabId;
  // The link gets no good answer at all; the social login then makes a new account.
  server.setFault(BackendTestServer::Fault::ServerError, engine::platform::HttpBackendClient::maxAttempts);
  FBMainMenu::IsLoggedIn = true;
  FBMainMenu::AccessToken = "token-4";
  PlayFabInit::Instance()->LinkWithFacebook();
  ASSERT_TRUE(until([&] { return handler()->playFabId != device; }));
  ASSERT_TRUE(settled());
  const std::string fresh = handler()->playFabId;
  // The device's progress must go up in full, since the account it was signed in to before is no
  // longer the one in use.
  EXPECT_EQ(remote(fresh, "levelsUnlock_87"), "5");
  EXPECT_EQ(remote(fresh, "levelstarsdata_87"), "3213") << "with none on the backend the stars go up as they are";
  EXPECT_EQ(remote(fresh, "level1"), "10");
  EXPECT_EQ(remote(fresh, "level4"), "40");
}

TEST_F(Backend, ALinkAcceptedKeepsTheDeviceAccountAndUploadsItsProgress) {
  // The capture starts before the sign-in, so every line the sign-in, the link and the merge write
  // is searched for secrets.
  engine::log::startCapture();
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  server.addSocialUser("token-3", "social-3");
  FBMainMenu::IsLoggedIn = true;
  FBMainMenu::AccessToken = "token-3";
  start(server.address());
  ASSERT_TRUE(until([&] { return !handler()->playFabId.empty(); }));
  const std::string own = handler()->playFabId;
  // The read of the account's data marks the start of the merge. Waiting for it first keeps
  // settled from being true before the merge has begun.
  ASSERT_TRUE(until([&] { return server.count("get-user-data") == 1; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(handler()->playFabId, own);
  EXPECT_EQ(server.count("login-social"), 0);
  EXPECT_EQ(remote(own, "levelsUnlock_87"), "3");
  EXPECT_TRUE(server.accounts()[own].socialIds.count("social-3"));
  // The comparison works both ways: the link request must contain the access token, and no other
  // request may.
  for (const auto& r : server.received()) EXPECT_EQ(r.body.find("token-3") != std::string::npos, r.operation == "link-social");
  // Neither the access token nor the session ticket reaches the log or the request record.
  const std::string ticket = server.received().back().ticket;
  // An empty ticket would be found in every line, so the searches below need a real one.
  ASSERT_FALSE(ticket.empty());
  for (const std::string& line : engine::log::stopCapture()) {
    EXPECT_EQ(line.find("token-3"), std::string::npos) << line;
    EXPECT_EQ(line.find(ticket), std::string::npos) << line;
  }
  for (const auto& r : engine::Http::requestLog()) {
    EXPECT_EQ(r.body.find("token-3"), std::string::npos) << r.body;
    for (const auto& [name, value] : r.headers) EXPECT_NE(value, ticket) << name;
  }
}

TEST_F(Backend, AFailingRequestIsTriedAgainAfterAPauseAndAnsweredOnce) {
  server.setFault(BackendTestServer::Fault::ServerError, 2);
  start(server.address());
  ASSERT_TRUE(until([&] { return !handler()->playFabId.empty(); }));
  // The pauses grow from 1 s to 2 s, so the third try cannot come before 3 s of engine time.
  EXPECT_EQ(server.count("login-custom-id"), 3) << "two faults, then the answer";
  EXPECT_GE(engine::Time::unscaledTime, 1.0 + 2.0) << "after 1 s, then 2 s";

  // Three faults in a row end the call with its error, once.
  engine::platform::HttpBackendClient client(server.address());
  // Five faults are more than one call tries, so no try of this call gets a good answer.
  server.setFault(BackendTestServer::Fault::ServerError, 5);
  int answers = 0;
  std::string error;
  client.loginWithCustomId("", "Tother", true, [&](const std::string& e, const engine::platform::BackendLogin&) {
    ++answers;
    error = e;
  });
  until([&] { return answers > 0; });
  // The extra frames give a late second answer or a further try the time to show up.
  h.frames(300);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(error, engine::platform::backend_error::Server);
  // The count goes on from the three requests of the first sign-in.
  EXPECT_EQ(server.count("login-custom-id"), 3 + engine::platform::HttpBackendClient::maxAttempts);
}

// Whatever the server does wrong, the device's progress stays as it was and nothing is lost.
TEST_F(Backend, AFaultyServerLeavesTheLocalProgressIntact) {
  struct Case {
    const char* name;
    BackendTestServer::Fault fault;
  };
  const Case cases[] = {
      {"500", BackendTestServer::Fault::ServerError},
      {"garbage", BackendTestServer::Fault::Garbage},
      {"wrong types", BackendTestServer::Fault::WrongTypes},
      {"huge", BackendTestServer::Fault::Huge},
      {"cut", BackendTestServer::Fault::CutConnection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackendTestServer faulty;
    faulty.addSocialUser("tok", "soc");
    faulty.addAccountWithSocial("soc", {{"levelsUnlock_87", "9"}});
    PlayFabInit::resetStatics();
    PlayFabHandler::resetStatics();
    GetPlayFabData::resetStatics();
    // The statics are cleared and the old object destroyed, with a frame for it to go, so that
    // each case builds its objects anew against its own server.
    if (auto* old = engine::GameObject::find("PlayFab")) engine::destroy(old);
    h.frames(1);
    // The previous case's writes must not count as waiting in this one.
    PlayerPrefs::deleteKey(PlayFabHandler::pendingKey);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 7);
    PlayerPrefs::setString(StoreManager::levelstarsStr, "3333333");

    // Signed in first, then every answer is faulty: the write stays waiting, the read changes nothing.
    start(faulty.address());
    ASSERT_TRUE(until([&] { return !handler()->playFabId.empty(); }));
    faulty.setFault(c.fault);
    FBMainMenu::IsLoggedIn = true;
    FBMainMenu::AccessToken = "tok";
    handler()->SetPlayerData({"level1"}, {"10"});
    PlayFabInit::Instance()->LinkWithFacebook();
    const int before = static_cast<int>(faulty.received().size());
    // Six requests are two calls with three tries each. The result is not checked, because the
    // limits are tested further down.
    until([&] { return static_cast<int>(faulty.received().size()) >= before + 6; });
    // More frames after the last expected try, so that endless retries would push the count over
    // the limit.
    h.frames(200);
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr), 7);
    EXPECT_EQ(PlayerPrefs::getString(StoreManager::levelstarsStr), "3333333");
    EXPECT_EQ(PlayFabHandler::pendingBatches().size(), 1u) << "the write waits for a better answer";
    // At most nine requests: three tries each for the write, the link and the social login that
    // follows a failed link.
    EXPECT_LE(static_cast<int>(faulty.received().size()) - before, 2 * 3 + 3) << "retries are bounded";

    // The server mends: the next write sends both, oldest first.
    faulty.setFault(BackendTestServer::Fault::None, 0);
    // A new write gets the outbox moving again, and the one kept from before goes out ahead of it.
    handler()->SetPlayerData({"level2"}, {"20"});
    ASSERT_TRUE(settled());
    auto accounts = faulty.accounts();
    const auto& data = accounts[handler()->playFabId].data;
    EXPECT_TRUE(data.count("level1") && data.count("level2"));
    FBMainMenu::IsLoggedIn = false;
    FBMainMenu::AccessToken.clear();
  }
}

TEST_F(Backend, FriendsAreTheAccountsOfTheSocialFriends) {
  server.addSocialUser("me-token", "me");
  server.addFriends("me", "pal");
  // This friend has no account on the backend and must be left out, so one of the two friends
  // remains.
  server.addFriends("me", "stranger-without-account");
  const std::string pal = server.addAccountWithSocial("pal", {{"levelsUnlock_87", "8"}});
  engine::platform::HttpBackendClient client(server.address());
  std::vector<engine::platform::BackendFriend> friends;
  // Success is reported as an empty error, so the wait needs a start value that no answer gives.
  std::string error = "none yet";
  client.loginWithSocial("", "me-token", true, [&](const std::string&, const engine::platform::BackendLogin&) {
    // The friends are asked for inside the login's answer, because the request needs the session
    // that the login opened.
    client.getFriends([&](const std::string& e, const std::vector<engine::platform::BackendFriend>& f) {
      error = e;
      friends = f;
    });
  });
  ASSERT_TRUE(until([&] { return error != "none yet"; }));
  EXPECT_EQ(error, "");
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].playFabId, pal);
  EXPECT_EQ(friends[0].socialId, "pal");
}

}  // namespace
