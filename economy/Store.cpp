#include "economy/Store.h"

#include "board/GameManager.h"
#include "engine/core/GameObject.h"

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

bool Store::OpenStore() {
  if (isOpen() || !Open()) return false;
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

void Store::resetStatics() {
  instance_ = nullptr;
  OpenPreviousPopupEvent.clear();
}
