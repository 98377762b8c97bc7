/*
 * Drives a PloverSdkManager component over a simulated Java bridge and checks the outcome through
 * callbacks, stored preferences and bridge call counts. A test makes a request, messages come back
 * from the bridge, and harness frames deliver them, so a result is checked after h.frames or
 * h.advance has run. The manager and SteamCloudPrefs keep static state, which the fixture resets
 * before and after a test. Two parts stand apart: the Base64 vectors need no fixture, and the HTTP
 * test talks to a real local server running on its own thread.
 */
#include "services/inhouse/PloverSdkManager.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/SteamCloudPrefs.h"
#include "support/Harness.h"

using engine::PlayerPrefs;
using engine::platform::JavaBridgeStandIn;
using State = PloverSdkManager::adFinishState;

namespace {

struct BridgeTest : ::testing::Test {
  harness::Harness h;
  PloverSdkManager* sdk = nullptr;
  void SetUp() override {
    PloverSdkManager::resetStatics();
    SteamCloudPrefs::resetStatics();
    // The fixture does not own this pointer; the component belongs to the game object created
    // here.
    sdk = engine::GameObject::create("PloverSdk")->addComponent<PloverSdkManager>();
  }
  void TearDown() override {
    PloverSdkManager::resetStatics();
    SteamCloudPrefs::resetStatics();
  }
  // Delivers one message and runs two frames, so its effects can be checked on return. A test that
  // needs a message to wait beside others calls JavaBridgeStandIn::send itself.
  void send(const std::string& method, const std::string& text) {
    JavaBridgeStandIn::send(method, text);
    h.frames(2);
  }
};

}  // namespace

TEST_F(BridgeTest, ARepeatedRewardMessagePaysOnce) {
  h.frames(3);  // the SDK's start-up messages
  int paid = 0;
  std::vector<State> seen;
  sdk->showRewardAd("", [&](State s) {
    seen.push_back(s);
    // The comparison adds 1 for rewardVerify and 0 for another state, so paid counts rewards, not
    // callbacks.
    paid += s == State::rewardVerify;
  });
  EXPECT_EQ(JavaBridgeStandIn::callCount("showRewardAd"), 1);
  h.frames(3);  // the stand-in plays the video: open, completed, rewardVerify, close
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(seen.back(), State::close);
  send("onAdCallBack", "0#6");
  EXPECT_EQ(paid, 1) << "the show is over; its callback is gone";
  // A repeat inside one show still pays once.
  sdk->showRewardAd("", [&](State s) { paid += s == State::rewardVerify; });
  // No frame has run since the request, so this repeat falls inside the show, next to the reward
  // message the bridge sends by itself. The total must go from 1 to 2, not to 3.
  JavaBridgeStandIn::send("onAdCallBack", "0#6");
  h.frames(3);
  EXPECT_EQ(paid, 2);
}

TEST_F(BridgeTest, ResultsWithoutACallbackOrOfUnknownTypesDoNothing) {
  int calls = 0;
  // A null callback is allowed; the three frames let the show's messages arrive with nobody to
  // call.
  sdk->showInsertAd("", nullptr);
  h.frames(3);
  sdk->showBannerAd("", [&](State) { ++calls; });
  // Six texts: numbers out of range, letters, one without '#', and a large second number. None of
  // them may reach the banner callback, so calls stays at 1.
  for (const char* m : {"5#0", "-1#0", "1#3", "x#y", "2", "2#99"}) send("onAdCallBack", m);
  h.frames(2);
  EXPECT_EQ(calls, 1) << "only the banner's own impression";
}

TEST_F(BridgeTest, PrivacyConsentIsStoredOnlyForOne) {
  // Set before the first frame, since the dialog is shown and answered within the four frames that
  // follow.
  JavaBridgeStandIn::settings().playerAgreesToPrivacyPolicy = false;
  h.frames(4);  // init, then the dialog, answered "0"
  EXPECT_EQ(JavaBridgeStandIn::callCount("showPrivacyPolicy"), 1);
  // The whole text must equal "1": "11" begins with the right character and still leaves the
  // preference reading 0.
  for (const char* t : {"0", "", "11"}) sdk->setPrivacyPolicy(t);
  EXPECT_EQ(PlayerPrefs::getInt("agreePrivacyPolicy", 0), 0);
  sdk->setPrivacyPolicy("1");
  EXPECT_EQ(PlayerPrefs::getInt("agreePrivacyPolicy", 0), 1);
  sdk->initGameSDKSuccess("again");
  EXPECT_EQ(JavaBridgeStandIn::callCount("showPrivacyPolicy"), 1);
}

TEST_F(BridgeTest, TheSplashAdComesFromTheSecondRun) {
  h.frames(3);
  // The default 1 is what an unwritten key would give, so reading 0 proves that the first start
  // stored the flag.
  EXPECT_EQ(PlayerPrefs::getInt("firstStartApp", 1), 0);
  h.advance(3);
  EXPECT_EQ(JavaBridgeStandIn::callCount("showSplashAd"), 0);
  // With the flag already stored as 0, calling the init callback again plays the part of the next
  // launch. The ad is then due after about two seconds: not yet at 1.9, asked for by 2.1.
  sdk->initCallBack("second run");
  h.advance(1.9);
  EXPECT_EQ(JavaBridgeStandIn::callCount("showSplashAd"), 0);
  h.advance(0.2);
  EXPECT_EQ(JavaBridgeStandIn::callCount("showSplashAd"), 1);
}

TEST_F(BridgeTest, ChannelAndOnlineStateAreAskedOnceWhenKnown) {
  JavaBridgeStandIn::settings().channel = "XiaoMi";
  EXPECT_FALSE(sdk->isXiaoMi());
  EXPECT_EQ(sdk->getChannel(), "XiaoMi");
  // Two reads and one bridge call: a known channel is kept after the first answer.
  EXPECT_EQ(JavaBridgeStandIn::callCount("getChannel"), 1);
  // -1 means the state is not known yet, so it is not kept and both reads ask the bridge.
  JavaBridgeStandIn::settings().onlineState = -1;
  sdk->getIsOnline();
  EXPECT_FALSE(sdk->getIsOnline());
  EXPECT_EQ(JavaBridgeStandIn::callCount("getOnlineState"), 2);
  // Emptying both fields makes the component ask again without building a new one.
  sdk->channel.reset();
  sdk->onlineState = -1;
  JavaBridgeStandIn::settings().channel = std::nullopt;
  // 0 is a known answer, offline, so it is kept: the count goes from 2 to 3 although the state is
  // read twice.
  JavaBridgeStandIn::settings().onlineState = 0;
  EXPECT_FALSE(sdk->isXiaoMi());
  EXPECT_FALSE(sdk->getIsOnline());
  sdk->getIsOnline();
  sdk->getChannel();
  EXPECT_EQ(JavaBridgeStandIn::callCount("getOnlineState"), 3);
  EXPECT_EQ(JavaBridgeStandIn::callCount("getChannel"), 3) << "a none channel is asked again";
}

TEST_F(BridgeTest, ASecondManagerGoesAwayAndLeavesTheFirst) {
  int paid = 0;
  // Requested before the second manager exists, so the reward arriving afterwards shows that the
  // pending callback survived the duplicate's removal.
  sdk->showRewardAd("", [&](State s) { paid += s == State::rewardVerify; });
  auto* second = engine::GameObject::create("PloverSdk2")->addComponent<PloverSdkManager>();
  (void)second;
  h.frames(4);
  EXPECT_EQ(PloverSdkManager::instance(), sdk);
  EXPECT_EQ(engine::GameObject::find("PloverSdk2"), nullptr);
  EXPECT_EQ(paid, 1);
}

TEST(Base64, Rfc4648Vectors) {
  // Lengths 0 to 6 cover each padding case twice: one byte over a group of three gives "==", two
  // bytes give "=", none gives no padding.
  const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (auto [in, out] : cases) EXPECT_EQ(PloverSdkManager::Base64Encode(in), out) << in;
}

TEST_F(BridgeTest, AGameInfoPostTellsItsCompletionOnce) {
  httplib::Server server;
  std::string body, appHeader;
  server.Post("/info", [&](const httplib::Request& req, httplib::Response& res) {
    body = req.body;
    appHeader = req.get_header_value("X-App");
    res.set_content("{\"game\":1}", "application/json");
  });
  server.Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  // The system picks a free port, and binding before the thread starts makes the number known
  // here.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  struct Outcome {
    int calls = 0, code = -1;
    std::string text;
  };
  auto ask = [&](const std::string& url) {
    // Shared with the callback, so a completion that comes after ask has returned still writes to
    // live memory.
    auto out = std::make_shared<Outcome>();
    sdk->HttpRequest(url, {{"X-App", "7"}}, "name=\u00e9t\u00e9", [out](int code, const std::string& text) {
      ++out->calls;
      out->code = code;
      out->text = text;
    });
    // The request takes real time while its completion is delivered by frames, so each round runs
    // a frame and sleeps a millisecond, up to 3000 times. The three frames afterwards give an
    // unwanted second completion the chance to show in calls.
    for (int i = 0; i < 3000 && out->calls == 0; ++i) {
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.frames(3);
    return *out;
  };
  const Outcome ok = ask(base + "/info");
  EXPECT_EQ(ok.calls, 1);
  EXPECT_EQ(ok.code, 0);
  EXPECT_EQ(ok.text, "{\"game\":1}");
  EXPECT_EQ(body, "name=\u00e9t\u00e9") << "the body goes as UTF-8, unchanged";
  EXPECT_EQ(appHeader, "7");
  const Outcome broken = ask(base + "/broken");
  EXPECT_EQ(broken.calls, 1);
  EXPECT_EQ(broken.code, 1);
  EXPECT_EQ(broken.text, "error :HTTP 500");
  // Destroying a joinable std::thread ends the program, so the checks before this point are
  // EXPECTs, which let a failed test still reach the join.
  server.stop();
  thread.join();
  const Outcome refused = ask("http://127.0.0.1:1/info");  // nothing listens there
  EXPECT_EQ(refused.code, 1);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // prefix has 7 characters; a longer text means a reason follows it.
  EXPECT_EQ(refused.text.rfind("error :", 0), 0u);
  EXPECT_GT(refused.text.size(), 7u) << "says why";
  const Outcome notWeb = ask("file:///etc/passwd");
  EXPECT_EQ(notWeb.code, 1) << "only web addresses are asked";

  engine::log::startCapture();
  sdk->onGetGameInfoCallBack(0, "{}");
  auto lines = engine::log::stopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("success == 0"), std::string::npos);
  EXPECT_NE(lines[1].find("resContent == {}"), std::string::npos);
}
