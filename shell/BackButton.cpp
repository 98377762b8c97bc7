/*
 * Keeps a static stack of open popups and turns the Escape key into a request for the top one to
 * close. The component only watches the key; the stack and the flags around it are shared by the
 * whole class. onBackKey notes the top popup, raises the event, and the handlers use IsTop to see
 * whether they are meant.
 */
#include "shell/BackButton.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

BackButton* BackButton::Instance() {
  if (BackButton* b = instance_.get()) return b;
  BackButton* b = engine::GameObject::findObjectOfType<BackButton>(true);
  if (!b) b = engine::GameObject::create("BackButton")->addComponent<BackButton>();
  instance_ = b;
  return b;
}

void BackButton::awake() {
  // One watcher for the run: a second one (a scene entered again) would handle each key press twice.
  if (BackButton* kept = instance_.get(); kept && kept != this) {
    engine::log::warning("BackButton: one is kept already; this copy stays idle");
    setEnabled(false);
    return;
  }
  instance_ = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void BackButton::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void BackButton::Add(engine::GameObject* currentObj) {
  if (!currentObj) return;
  popups_.emplace_back(currentObj);
  // Real time: a popup opened with the game frozen still gets its grace period.
  ignoreUntil_ = engine::Time::unscaledTime + kIgnoreSeconds;
}

void BackButton::Remove() {
  // Destroyed popups on top go first, so that the pop takes a living one.
  dropDead();
  if (!popups_.empty()) popups_.pop_back();
}

void BackButton::Remove(const engine::GameObject* popup) {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
    if (it->get() == popup) {
      // base() of a reverse iterator points one past its element, hence the next(): for a match at
      // index 2 of three, this erases index 2.
      popups_.erase(std::next(it).base());
      return;
    }
}

void BackButton::dropDead() {
  while (!popups_.empty() && !popups_.back()) popups_.pop_back();
}

engine::GameObject* BackButton::CurrentPopup() {
  dropDead();
  return popups_.empty() ? nullptr : popups_.back().get();
}

bool BackButton::IsTop(const engine::GameObject* popup) {
  if (!popup) return false;
  // The answer comes from the noted popup, because the first handler may already have popped it
  // and uncovered another.
  if (handlingKey_) return closing_.get() == popup;
  return CurrentPopup() == popup;
}

size_t BackButton::depth() {
  dropDead();
  return popups_.size();
}

void BackButton::update() {
  if (engine::Input::getKeyDown(engine::KeyCode::Escape)) onBackKey();
}

void BackButton::onBackKey() {
  // A popup added at 10.0 s ignores the key until 10.5 s; the flag stops a handler from starting a
  // second round.
  if (engine::Time::unscaledTime < ignoreUntil_ || handlingKey_) return;
  engine::GameObject* top = CurrentPopup();
  if (!top) return;
  closing_ = top;
  handlingKey_ = true;
  CloseCurrentPopupEvent.raise();
  handlingKey_ = false;
  closing_ = nullptr;
}

void BackButton::resetStatics() {
  instance_ = nullptr;
  popups_.clear();
  closing_ = nullptr;
  handlingKey_ = false;
  ignoreUntil_ = -1;
  CloseCurrentPopupEvent.clear();
}
