#pragma once
// The coin store popup. It opens over the level (never over another modal popup) and pauses it; closing it
// either brings back the popup that sent the player here (OpenPreviousPopupEvent, once) or resumes play.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "shell/Popup.h"

namespace engine {
class Text;
}

class Store : public Popup {
 public:
  // One-shot: run and cleared when the store closes.
  static inline engine::Event<> OpenPreviousPopupEvent;

  // The store of the scene: registered when it is made, else found.
  static Store* Instance();

  Store();

  // Shows the coins held; refreshed on opening and whenever the coins change.
  engine::Ref<engine::Text> CoinsText;
  void UpdateCoinsText();

  // What a product gives once paid for: product 0 is the remove-ads offer.
  static constexpr int kProductCoins[] = {50};
  // The payment service: asked to take payment for a product, true once paid. None here, so no product
  // is ever granted for nothing.
  static inline std::function<bool(int product)> paymentService;
  // Buys a product through the payment service; its coins only once paid. False when unpaid or unknown.
  static bool BuyProduct(int product);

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
  static inline engine::Ref<Store> instance_;
};
