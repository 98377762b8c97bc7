#pragma once
// The coin store popup. It opens over the map or the level (never over another modal popup) and pauses
// the level; its buttons pop in two sequences side by side; each pack gives 50 coins once paid for, and a
// rewarded video gives 50 coins once it is watched through. Closing it either brings back the popup that
// sent the player here (OpenPreviousPopupEvent, once) or slides the map's side buttons back and resumes
// play.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/inhouse/PloverSdkManager.h"
#include "level_screens/ResultPage.h"
#include "shell/services/Popup.h"
#include "shell/services/GameFlags.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Store : public Popup {
 public:
  static constexpr int kVideoCoins = 50;
  static inline const std::string kVideoTip = "金币 +50";
  static constexpr float kButtonsWait = 0.25f;
  static constexpr float kButtonStep = 0.05f;
  // How the buttons of the map's popups pop in.
  static constexpr ButtonPop kButtonPop{.scaleSeconds = 0.2f, .punchDelay = 0.25f, .punchSeconds = 1.2f, .tiltDegrees = 1};
  // The page sound of the map (after 0.2 s), or of the popups elsewhere (after 1 s): 1 opening, 0 closing.
  static void pageSound(int index);

  // One-shot: run and cleared when the store closes.
  static inline engine::Event<>& OpenPreviousPopupEvent = GameFlags::OpenPreviousPopupEvent;

  // The store of the scene: registered when it is made, else found.
  static Store* Instance();

  Store();

  // Shows the coins held; refreshed on opening and whenever the coins change.
  engine::Ref<engine::Text> CoinsText;
  // The labels of the pack buttons, and every button in the order of the reveal's two sequences.
  std::vector<engine::Ref<engine::Text>> BuyTexts;
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  void UpdateCoinsText();
  // Shown in the player's language while no payment service is there to sell the packs, whose buttons then
  // take no tap; set on every opening, so any offer that leads here shows it.
  engine::Ref<engine::Text> NoSaleText;
  static constexpr const char* kNoSaleKey = "nosale";
  static constexpr const char* kNoSaleEnglish = "The coin packs are not for sale in this edition.";
  void showSaleState();

  // What each pack gives once paid for (pack 0 is also the remove-ads offer's purchase).
  static constexpr int kProductCoins[] = {50, 50, 50, 50, 50};
  // The payment service: asked to take payment for a product, true once paid. None here, so no product
  // is ever granted for nothing.
  static inline std::function<bool(int product)> paymentService;
  // Buys a product through the payment service; its coins only once paid. False when unpaid or unknown.
  static bool BuyProduct(int product);

  // The video button: 50 coins once the video was watched through.
  void showRewardAd();
  static void HandldRewardAdCallBack(PloverSdkManager::adFinishState state);

  // When each of n buttons appears after the reveal's wait: the first half in order, the rest from the
  // second-to-last backward alongside it, the last one step after those.
  static std::vector<std::pair<int, float>> revealSchedule(int n);

  // Shows the store unless another popup is open; true when it opened.
  bool OpenStore();
  void HideStore() { Close(); }
  void CloseStore() { Close(); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void resetStatics();

 protected:
  void followUp() override;

 private:
  engine::Routine ShowButtons(float waitTime);
  static inline engine::Ref<Store> instance_;
};

// The older store page's price labels: all "0.00". Its button animations do nothing.
class StorePageAnim : public engine::Component {
 public:
  static inline engine::Ref<StorePageAnim> obj;
  std::vector<engine::Ref<engine::Text>> BuyPrices;

  void ShowButtonAnim() {}
  void HideButtonAnim() {}

  void awake() override { obj = this; }
  void start() override;
};
