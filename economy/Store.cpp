#include "economy/Store.h"

#include "board/GameManager.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/inhouse/GameConfigs2015.h"

Store* Store::Instance() {
  if (Store* s = instance_.get()) return s;
  Store* found = engine::GameObject::findObjectOfType<Store>(true);
  instance_ = found;
  return found;
}

Store::Store() : Popup(popupStyles::Store) {
  expose("CloseStore", &Store::CloseStore);
  expose("HideStore", &Store::HideStore);
}

void Store::awake() {
  instance_ = this;
  Popup::awake();
}

void Store::onDestroy() {
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void Store::onEnable() { GameConfigs2015::CoinsUpdateEvent.add(this, &Store::UpdateCoinsText); }

void Store::onDisable() { GameConfigs2015::CoinsUpdateEvent.remove(this, &Store::UpdateCoinsText); }

void Store::UpdateCoinsText() {
  if (engine::Text* text = CoinsText.get()) text->text = std::to_string(StoreManager::SHOWCOINS());
}

bool Store::OpenStore() {
  if (isOpen() || !Open()) return false;
  UpdateCoinsText();
  GameManager::gamePaused = true;
  return true;
}

void Store::followUp() {
  if (OpenPreviousPopupEvent.empty()) {
    GameManager::gamePaused = false;
    return;
  }
  // Cleared first, so the popup that comes back may hand itself in again.
  engine::Event<> previous = OpenPreviousPopupEvent;
  OpenPreviousPopupEvent.clear();
  previous.raise();
}

bool Store::BuyProduct(int product) {
  if (product < 0 || product >= static_cast<int>(std::size(kProductCoins))) {
    engine::log::warning("store: no product " + std::to_string(product));
    return false;
  }
  if (!paymentService) {
    engine::log::warning("store: no payment service; product " + std::to_string(product) + " not bought");
    return false;
  }
  if (!paymentService(product)) {
    engine::log::info("store: payment for product " + std::to_string(product) + " not taken");
    return false;
  }
  StoreManager::AddCoins(kProductCoins[product], true);
  return true;
}

void Store::resetStatics() {
  instance_ = nullptr;
  paymentService = nullptr;
  OpenPreviousPopupEvent.clear();
}
