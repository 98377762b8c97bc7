#pragma once
// The map's small invitations: rate the game, take the remove-ads offer, share the game for coins. Each is
// a standard popup with a one-shot handler run when it closes and one action button.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "level_map/LevelsController.h"
#include "shell/services/LateParts.h"
#include "shell/services/Popup.h"

namespace engine {
class Text;
}

// What the map's popups share: the instance kept while hidden, the one-shot close handler, the map's top
// image.
template <class T>
class MapPopup : public Popup {
 public:
  static inline engine::Event<> ClosePopupEvent;

  static T* Instance() {
    // Made now if its scene left it to be made when first asked for (it hides as it wakes).
    if (!instance_) instance_ = lateParts::findOrMake<T>(false);
    return instance_.get();
  }
  void awake() override {
    instance_ = static_cast<T*>(this);
    Popup::awake();
  }
  void onDestroy() override {
    Popup::onDestroy();
    if (instance_.get() == this) instance_ = nullptr;
  }
  static void resetStatics() {
    instance_ = nullptr;
    ClosePopupEvent.clear();
  }


 protected:
  explicit MapPopup(PopupStyle s) : Popup(s) {}
  void opened() override {
    if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
  }
  void followUp() override {
    if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
    raiseClosePopupEvent();
  }
  // Runs the one-shot close handler once and clears it; false when none was set.
  static bool raiseClosePopupEvent() {
    if (ClosePopupEvent.empty()) return false;
    engine::Event<> once = ClosePopupEvent;
    ClosePopupEvent.clear();
    once.raise();
    return true;
  }

 private:
  static inline engine::Ref<T> instance_;
};

class RatePopup : public MapPopup<RatePopup> {
 public:
  static inline const std::string RATED_KEY = "rated";
  RatePopup();
  // The body text; left as the scene has it when unset.
  engine::Ref<engine::Text> HelpText;
  void RateNow();

 protected:
  void opened() override;
};

class RemoveAdsPopup : public MapPopup<RemoveAdsPopup> {
 public:
  RemoveAdsPopup();
  // Buys the offer through the store; true once paid. Closes either way.
  bool Purchase();

 private:
  void purchaseButton() { Purchase(); }
};

class SharePopup : public MapPopup<SharePopup> {
 public:
  static void resetStatics() {
    MapPopup::resetStatics();
    shareService = nullptr;
  }
  static inline const std::string SHARE_KEY = "SharedToGetCoins";
  // Shares the game; true when the share went out. None here, so sharing pays nothing.
  static inline std::function<bool()> shareService;
  SharePopup();
  // Pays the coins for a share that went out, once for the player's whole run of the game.
  bool AddCoins(int coins);

 private:
  void shareButton(int coins) { AddCoins(coins); }
};
