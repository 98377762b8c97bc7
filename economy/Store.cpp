#include "economy/Store.h"

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "shell/BackButton.h"
#include "shell/commonData.h"

Store* Store::Instance() {
  if (Store* s = instance_.get()) return s;
  Store* found = engine::GameObject::findObjectOfType<Store>(true);
  instance_ = found;
  return found;
}

Store::Store() {
  expose("CloseStore", &Store::CloseStore);
}

void Store::awake() {
  instance_ = this;
  gameObject()->setActive(false);
}

void Store::onDestroy() {
  BackButton::CloseCurrentPopupEvent.removeAll(this);
  if (open_) commonData::isPopupOpened = false;
  if (instance_.get() == this) instance_ = nullptr;
}

bool Store::OpenStore() {
  if (commonData::isPopupOpened || open_) return false;
  commonData::isPopupOpened = true;
  open_ = true;
  GameManager::gamePaused = true;
  engine::GameObject* self = gameObject();
  self->setActive(true);
  engine::TweenEngine::stop(self);
  self->transform()->setLocalScale({1, 1, 1});
  engine::TweenEngine::scale(self, {0.4f, 0.4f, 1}, 0.2f).setAxes(true, true, false).from();
  BackButton::Instance()->Add(self);
  BackButton::CloseCurrentPopupEvent.add(this, &Store::closeByBack);
  return true;
}

void Store::closeByBack() {
  if (open_ && BackButton::IsTop(gameObject())) CloseStore();
}

void Store::CloseStore() {
  if (!open_) return;
  open_ = false;
  commonData::isPopupOpened = false;
  engine::TweenEngine::stop(gameObject());
  gameObject()->setActive(false);
  BackButton::Instance()->Remove(gameObject());
  BackButton::CloseCurrentPopupEvent.remove(this, &Store::closeByBack);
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
