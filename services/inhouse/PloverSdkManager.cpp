/*
 * Passes the game's requests to a Java class as static calls and routes the text messages that
 * come back to the callback waiting for them. Each ad kind has one slot: a load, show or hide call
 * arms it before calling Java, and onAdCallBack later picks the slot by the number in the message.
 * The first manager to wake keeps its object across scenes and registers that object's name as the
 * receiver, while a later one destroys its own object. Web requests run beside this as a coroutine
 * that waits for the answer and then tells its callback.
 */
#include "services/inhouse/PloverSdkManager.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/SteamCloudPrefs.h"

using engine::PlayerPrefs;

namespace {
// The whole text must be one number that fits an int: "12" passes, while "", "12a" and an
// overflowing number give nullopt. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> decimalInt(const std::string& text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}
}  // namespace

SteamCloudPrefs& PloverSdkManager::SteamStorage() { return SteamCloudPrefs::SteamStorage(); }

// Exposed names are what messages and invoke() look up, so each string must match the name the
// sender uses. showSplashAd is listed because initCallBack starts it through invoke().
PloverSdkManager::PloverSdkManager() {
  expose("initCallBack", &PloverSdkManager::initCallBack);
  expose("initGameSDKSuccess", &PloverSdkManager::initGameSDKSuccess);
  expose("setPrivacyPolicy", &PloverSdkManager::setPrivacyPolicy);
  expose("onAdCallBack", &PloverSdkManager::onAdCallBack);
  expose("showSplashAd", &PloverSdkManager::showSplashAd);
}

void PloverSdkManager::awake() {
  SteamStorage();  // the store is read when the manager first comes up
  if (sInstance.get() && sInstance.get() != this) {
    engine::destroy(gameObject());
  } else {
    sInstance = this;
    engine::dontDestroyOnLoad(gameObject());
    engine::platform::JavaBridgeStandIn::setReceiver(gameObject()->name);
  }
  appJavaBridge = std::make_shared<engine::platform::JavaClass>(JavaClassName);
}

void PloverSdkManager::onDestroy() {
  // A duplicate destroyed in awake() also comes through here and must not clear the entry of the
  // manager that stays.
  if (sInstance.get() == this) sInstance = nullptr;
}

void PloverSdkManager::call(const std::string& method, std::vector<std::string> args) {
  if (!appJavaBridge) appJavaBridge = std::make_shared<engine::platform::JavaClass>(JavaClassName);
  appJavaBridge->callStatic(method, std::move(args));
}

void PloverSdkManager::showPrivacyPolicy() { call("showPrivacyPolicy"); }
void PloverSdkManager::showRate() { call("showRate"); }
void PloverSdkManager::showMoreGame() { call("showMoreGame"); }
void PloverSdkManager::showExit() { call("showExit"); }
void PloverSdkManager::showTips(const std::string& tips) { call("showTips", {tips}); }
void PloverSdkManager::showFloat() { call("showFloat"); }
void PloverSdkManager::loadFloat() { call("loadFloat"); }
void PloverSdkManager::hideFloat() { call("hideFloat"); }
void PloverSdkManager::showSplashAd() { call("showSplashAd"); }

std::optional<std::string> PloverSdkManager::getChannel() {
  // The channel is kept once known, so later calls do not go to Java again.
  if (!channel) channel = appJavaBridge->callStaticString("getChannel");
  return channel;
}

bool PloverSdkManager::getIsOnline() {
  // -1 stands for not asked yet. The answer is kept from then on, so a later change of the
  // connection does not show here; a value other than 1 reads as offline.
  if (onlineState == -1) onlineState = appJavaBridge->callStaticInt("getOnlineState");
  return onlineState == 1;
}

// An absent channel compares unequal to the text, so it gives false.
bool PloverSdkManager::isXiaoMi() { return getChannel() == std::optional<std::string>("xiaomi"); }

void PloverSdkManager::loadRewardAd(const std::string& adName, AdCallback callback) {
  // The slot is armed before the Java call so that an answer arriving during the call already
  // finds its callback. Loading and showing share the slot: arming for a show replaces the
  // callback given for the load and allows a new reward.
  rewardAd_.arm(std::move(callback));
  call("loadRewardAd", {adName});
}
void PloverSdkManager::showRewardAd(const std::string& adName, AdCallback callback) {
  rewardAd_.arm(std::move(callback));
  call("showRewardAd", {adName});
}
void PloverSdkManager::loadInsertAd(const std::string&, AdCallback callback) {
  insertAd_.arm(std::move(callback));
  call("loadInsertAd");
}
void PloverSdkManager::showInsertAd(const std::string&, AdCallback callback) {
  insertAd_.arm(std::move(callback));
  call("showInsertAd");
}
void PloverSdkManager::showBannerAd(const std::string&, AdCallback callback) {
  bannerAd_.arm(std::move(callback));
  call("showBannerAd");
}
void PloverSdkManager::hideBannerAd(const std::string&, AdCallback callback) {
  bannerAd_.arm(std::move(callback));
  call("hideBannerAd");
}

void PloverSdkManager::initCallBack(std::string text) {
  engine::log::info("initCallBack == " + text);
  // The missing key reads as 1, so the first start only writes 0 and shows no splash ad. Later
  // starts find 0 and schedule one with a delay of 2.
  if (PlayerPrefs::getInt("firstStartApp", 1) != 1) {
    invoke("showSplashAd", 2);
    return;
  }
  PlayerPrefs::setInt("firstStartApp", 0);
  PlayerPrefs::save();
}

void PloverSdkManager::initGameSDKSuccess(std::string text) {
  engine::log::info("initGameSDKSuccess == " + text);
  if (PlayerPrefs::getInt("agreePrivacyPolicy", 0) != 1) showPrivacyPolicy();
}

void PloverSdkManager::setPrivacyPolicy(std::string text) {
  // Only "1" records the agreement; another text changes nothing, and initGameSDKSuccess then goes
  // on showing the policy until a "1" has been stored.
  if (text != "1") return;
  PlayerPrefs::setInt("agreePrivacyPolicy", 1);
  PlayerPrefs::save();
}

// The message is the ad kind, '#', the state, and optionally '#' with more text that is ignored.
// "0#6#abc" splits into type 0 and state 6, which is the reward slot and rewardVerify. The state
// numbers are the positions in adFinishState, so reordering that enum would change their meaning.
void PloverSdkManager::onAdCallBack(std::string parms) {
  const auto hash = parms.find('#');
  if (hash == std::string::npos) return;
  auto type = decimalInt(parms.substr(0, hash));
  std::string rest = parms.substr(hash + 1);
  rest = rest.substr(0, rest.find('#'));
  auto state = decimalInt(rest);
  // The SDK never sends these; a malformed or unknown result is dropped.
  if (!type || !state || *state < 0 || *state > static_cast<int>(adFinishState::skiped)) return;
  Slot* slot = *type == 0 ? &rewardAd_ : *type == 1 ? &insertAd_ : *type == 2 ? &bannerAd_ : nullptr;
  if (!slot || !slot->callback) return;
  const auto s = static_cast<adFinishState>(*state);
  if (s == adFinishState::rewardVerify) {
    // The flag is cleared only by arm(), so a second rewardVerify for the same arming ends here
    // without reaching the callback.
    if (slot->rewarded) return;
    slot->rewarded = true;
  }
  // Taken out first when terminal: the callback may start the next show, which arms the slot anew.
  AdCallback callback = slot->callback;
  // After "0#3" (close) the slot is empty, and a repeated "0#3" stops at the callback check above.
  // Other states leave the callback in place for the ones that follow.
  if (s == adFinishState::faild || s == adFinishState::close || s == adFinishState::skiped) slot->callback = nullptr;
  callback(s);
}

void PloverSdkManager::HttpRequest(const std::string& url, const std::map<std::string, std::string>& headers,
                                   const std::string& post, OnRequestCallback callback) {
  startRoutine(POST(url, engine::HttpHeaders(headers.begin(), headers.end()), post, std::move(callback)));
}

// The parameters are taken by value because the coroutine runs on after HttpRequest has returned;
// references to the caller's strings would dangle after the first wait.
engine::Routine PloverSdkManager::POST(std::string url, engine::HttpHeaders headers, std::string post,
                                       OnRequestCallback callback) {
  // Held across the waits, and let go once the completion has been told.
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::post(url, std::move(post), headers);
  engine::WebRequest* current = request.get();
  co_await engine::waitWhile([current] { return !current->isDone(); });
  if (callback) {
    if (request->succeeded())
      callback(0, request->text());
    else
      callback(1, "error :" + request->error());
  }
  request.reset();
}

void PloverSdkManager::onGetGameInfoCallBack(int success, const std::string& resContent) {
  engine::log::info("success == " + std::to_string(success));
  engine::log::info("resContent == " + resContent);
}

// Three bytes become four characters of six bits each: "Man" gives "TWFu". One or two bytes left
// over are filled with zero bits and padded, so "Ma" gives "TWE=" and "M" gives "TQ==". Empty
// input gives empty output.
std::string PloverSdkManager::Base64Encode(const std::string& source) {
  static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Going through unsigned char keeps bytes of 128 and above from being sign-extended and spoiling
  // the neighbouring bits.
  auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(source[k])); };
  for (; i + 2 < source.size(); i += 3) {
    uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int s : {18, 12, 6, 0}) out += table[(n >> s) & 63];
  }
  if (const size_t left = source.size() - i) {
    uint32_t n = byte(i) << 16 | (left == 2 ? byte(i + 1) << 8 : 0);
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    out += left == 2 ? table[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

void PloverSdkManager::resetStatics() {
  sInstance = nullptr;
  appJavaBridge.reset();
  onRequestCallback = nullptr;
}
