// The offline backend: accounts and data in the data folder, links, privacy, and answers a frame later.
#include "engine/platform/LocalBackendClient.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/HttpBackendClient.h"
#include "support/Harness.h"

using namespace engine::platform;

namespace {

// Records what a backend call answers: how often the callback ran, and the last error and result.
// The callback holds a pointer to this object, so the object must stay in place until the answer
// has arrived.
template <class T>
struct Heard {
  int calls = 0;
  std::string error;
  T result{};
  BackendClient::Done<T> done() {
    return [this](const std::string& e, const T& r) {
      ++calls;
      error = e;
      result = r;
    };
  }
};

TEST(LocalBackend, AnswersOnceOnALaterFrameAndKeepsAccountsAcrossRuns) {
  harness::Harness h;
  std::string account;
  {
    // The client lives in this block so that it is gone before the next one opens the same data
    // folder, as at the end of a run.
    LocalBackendClient client;
    Heard<BackendLogin> login;
    client.loginWithCustomId("title", "T123", true, login.done());
    EXPECT_EQ(login.calls, 0) << "not within the call";
    h.frames(1);
    ASSERT_EQ(login.calls, 1);
    EXPECT_EQ(login.error, "");
    EXPECT_TRUE(login.result.newlyCreated);
    account = login.result.playFabId;
    Heard<BackendClient::Nothing> write;
    // The quote and the SQL words in the second key must be stored as plain text and come back
    // unchanged in the second run.
    client.updateUserData({{"levelsUnlock_87", "7"}, {"k'; DROP TABLE data; --", "x"}}, DataPermission::Public,
                          write.done());
    // More frames than the answer needs, so that a second call of the callback would show in the
    // count.
    h.frames(3);
    EXPECT_EQ(write.calls, 1);
    EXPECT_EQ(write.error, "");
  }
  LocalBackendClient next;  // the next run
  Heard<BackendLogin> again;
  next.loginWithCustomId("title", "T123", false, again.done());
  h.frames(1);
  EXPECT_EQ(again.result.playFabId, account);
  EXPECT_FALSE(again.result.newlyCreated);
  Heard<PlayerData> read;
  // An empty id means the player signed in, and an empty key list asks for all values.
  next.getUserData("", {}, read.done());
  h.frames(1);
  EXPECT_EQ(read.result, (PlayerData{{"levelsUnlock_87", "7"}, {"k'; DROP TABLE data; --", "x"}}));
}

TEST(LocalBackend, LinksRefuseAnIdentityOfAnotherAccountAndHidePrivateData) {
  harness::Harness h;
  LocalBackendClient client;
  Heard<BackendLogin> social;
  client.loginWithSocial("t", "friend-token", true, social.done());
  h.frames(1);
  Heard<BackendClient::Nothing> secret;
  // The two writes differ in permission, which decides what the other account sees at the end.
  client.updateUserData({{"Email", "a@b.c"}}, DataPermission::Private, secret.done());
  client.updateUserData({{"level1", "50"}}, DataPermission::Public, secret.done());
  h.frames(1);

  Heard<BackendLogin> device;
  // The same client now signs in as a second account, so the calls below act for that one.
  client.loginWithCustomId("t", "Tdevice", true, device.done());
  h.frames(1);
  Heard<BackendClient::Nothing> link;
  // friend-token belongs to the first account since its login above, so linking it here must fail.
  // own-token is still free.
  client.linkSocial("friend-token", link.done());
  h.frames(1);
  EXPECT_EQ(link.error, backend_error::LinkedAccountAlreadyClaimed);
  client.linkSocial("own-token", link.done());
  h.frames(1);
  EXPECT_EQ(link.error, "");
  client.linkSocial("own-token", link.done());
  h.frames(1);
  EXPECT_EQ(link.error, "") << "linking again is no conflict";

  Heard<PlayerData> other;
  // Asks for the first account's data while signed in as the second, so Email is left out and
  // level1 comes through.
  client.getUserData(social.result.playFabId, {}, other.done());
  h.frames(1);
  EXPECT_EQ(other.result, (PlayerData{{"level1", "50"}})) << "another account's private values stay hidden";
}

TEST(LocalBackend, RefusesDataCallsBeforeLoginAndAnUnusableFile) {
  harness::Harness h;
  LocalBackendClient client;
  Heard<PlayerData> read;
  // A refusal takes the same path as an answer: it reaches the callback, here after one frame.
  client.getUserData("", {}, read.done());
  h.frames(1);
  EXPECT_EQ(read.error, backend_error::NotLoggedIn);

  // A folder stands where the database file should be, so it cannot be opened. The login must
  // still answer, with a server error.
  std::filesystem::create_directory(h.dataFolder() / "dir.sqlite");
  LocalBackendClient broken(h.dataFolder() / "dir.sqlite");
  Heard<BackendLogin> login;
  broken.loginWithCustomId("t", "x", true, login.done());
  h.frames(1);
  EXPECT_EQ(login.calls, 1);
  EXPECT_EQ(login.error, backend_error::Server);
}

TEST(HttpBackend, AnAddressThatIsNotHttpFailsEveryCallWithoutAsking) {
  harness::Harness h;
  for (const char* address : {"file:///etc/passwd", "ftp://example.org", "127.0.0.1:80"}) {
    // Names the address in each failure message, as the checks in the loop are otherwise the same.
    SCOPED_TRACE(address);
    HttpBackendClient client(address);
    Heard<BackendLogin> login;
    client.loginWithCustomId("t", "x", true, login.done());
    h.frames(1);
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(login.error, backend_error::BadAddress);
  }
}

}  // namespace
