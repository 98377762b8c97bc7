#pragma once
// The game's side of the publisher SDK bridge: static calls on the SDK's Java class, and the SDK's answers
// received as text messages by method name on the object that carries this component. Game code reaches
// it through `instance()`. An ad callback is handed each state of its show until a terminal one (failed,
// closed, skipped), then dropped, and a show pays its reward (rewardVerify) at most once, so a repeated
// SDK message never pays twice.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "engine/platform/JavaBridge.h"

class SteamCloudPrefs;

class PloverSdkManager : public engine::Component {
 public:
  enum class adType { rewardad = 0, insertad = 1, bannerad = 2 };
  enum class adFinishState { loaded = 0, faild, clicked, close, impression, open, rewardVerify, completed, skiped };
  enum class AdStatus { success = 0, faild = 1 };
  using AdCallback = std::function<void(adFinishState)>;
  // A request's completion: 0 and the answer's text, or 1 and "error :" with why it failed.
  using OnRequestCallback = std::function<void(int success, const std::string& text)>;

  static inline const std::string JavaClassName = "com.plover.common.AppJavaBridge";

  static PloverSdkManager* instance() { return sInstance.get(); }
  static void setInstance(PloverSdkManager* m) { sInstance = m; }
  static inline std::shared_ptr<engine::platform::JavaClass> appJavaBridge;
  // A request-completion slot of the bridge; nothing uses it.
  static inline OnRequestCallback onRequestCallback;
  // The key-value store record in use.
  static SteamCloudPrefs& SteamStorage();

  // ---- publisher settings (values supplied with the build) ----
  uint32_t AppId = 0;
  std::string adGameID, splashAdPosID, bannerAdPosID, rewardAdPosID, interstitialAdPosID, fullVedioAdPosID;
  std::string umengKey = "3e7a91d2c5f06b84a9e2d7c1";  // never logged
  std::string umengChannel = "appstore";
  std::string dfgameurl, privacyPolicyUrl, appstoreid;

  PloverSdkManager();
  void awake() override;
  void onDestroy() override;

  void showPrivacyPolicy();
  void showRate();
  void showMoreGame();
  void showExit();
  std::optional<std::string> getChannel();
  bool getIsOnline();
  bool isXiaoMi();
  void showTips(const std::string& tips);
  void loadRewardAd(const std::string& adName, AdCallback callback);
  void showRewardAd(const std::string& adName, AdCallback callback);
  void loadInsertAd(const std::string& adName, AdCallback callback);
  void showInsertAd(const std::string& adName, AdCallback callback);
  void showBannerAd(const std::string& adName, AdCallback callback);
  void hideBannerAd(const std::string& adName, AdCallback callback);
  void showFloat();
  void loadFloat();
  void hideFloat();
  void showSplashAd();
  void startInitGameSDK() {}

  // Messages from the SDK.
  void initCallBack(std::string text);
  void initGameSDKSuccess(std::string text);
  void setPrivacyPolicy(std::string text);
  void onAdCallBack(std::string parms);

  // A POST of `post` (UTF-8) to `url` with the headers given; `callback` (if any) hears the outcome once,
  // on the main thread, after the answer (or the failure) came.
  void HttpRequest(const std::string& url, const std::map<std::string, std::string>& headers,
                   const std::string& post, OnRequestCallback callback);
  engine::Routine POST(std::string url, engine::HttpHeaders headers, std::string post, OnRequestCallback callback);
  // The completion for the publisher's game-info service.
  void onGetGameInfoCallBack(int success, const std::string& resContent);

  static std::string Base64Encode(const std::string& source);

  std::optional<std::string> channel;
  int onlineState = -1;
  std::string mUid, mUName, mSession;
  const std::string& uid() const { return mUid; }
  const std::string& uname() const { return mUName; }
  const std::string& session() const { return mSession; }

  static void resetStatics();

 private:
  struct Slot {
    AdCallback callback;
    bool rewarded = false;
    void arm(AdCallback c) {
      callback = std::move(c);
      rewarded = false;
    }
  };
  Slot rewardAd_, insertAd_, bannerAd_;
  static inline engine::Ref<PloverSdkManager> sInstance;
  void call(const std::string& method, std::vector<std::string> args = {});
};
