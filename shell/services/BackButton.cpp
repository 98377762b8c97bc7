#include "shell/services/BackButton.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/commonData.h"

namespace {
const std::string kListenKey = "BackButton";
}

BackButton::BackButton() {
  expose("makeWorkBack", &BackButton::makeWorkBack);
  if (sceneFallbacks.empty()) installDefaultFallbacks();
}

BackButton* BackButton::Instance() {
  if (BackButton* b = instance_.get()) return b;
  BackButton* b = engine::LiveCount<BackButton>::live > 0 ? engine::GameObject::findObjectOfType<BackButton>(true) : nullptr;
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
  engine::Engine::current().sceneLoaded.add(kListenKey, [](const std::string&) { sceneLoadedReset(); });
  listening_ = true;
}

void BackButton::onDestroy() {
  if (listening_ && engine::Engine::exists()) engine::Engine::current().sceneLoaded.remove(kListenKey);
  if (instance_.get() == this) instance_ = nullptr;
}

void BackButton::installDefaultFallbacks() {
  // The exit question of the scene, through the configuration object's toggle; nothing without one.
  sceneFallbacks["Menu"] = [] {
    if (gameConfigs* config = gameConfigs::mee.get()) config->forRateCheck();
  };
  // The newer menu holds an exit question with its feedback form too: the back key reaches it the same way.
  sceneFallbacks["MainMenu"] = sceneFallbacks["Menu"];
  if (installScreenFallbacks) installScreenFallbacks();
}

void BackButton::sceneLoadedReset() {
  // The old scene's popups went with it: no stale entry or handler may answer the next press.
  popups_.clear();
  closing_ = nullptr;
  handlingKey_ = false;
  ignoreUntil_ = -1;
  CloseCurrentPopupEvent.clear();
  gameConfigs::ismoreGamesShowing = false;
  if (BackButton* b = instance_.get()) {
    b->canClickEscape_ = true;
    b->cancelInvoke("makeWorkBack");
  }
}

void BackButton::Add(engine::GameObject* currentObj) {
  if (!currentObj) return;
  popups_.emplace_back(currentObj);
  // Real time: a popup opened with the game frozen still gets its grace period.
  ignoreUntil_ = engine::Time::unscaledTime + kIgnoreSeconds;
}

void BackButton::Remove() {
  dropDead();
  if (!popups_.empty()) popups_.pop_back();
}

void BackButton::Remove(const engine::GameObject* popup) {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
    if (it->get() == popup) {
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

bool BackButton::OnStack(const engine::GameObject* popup) {
  return popup && std::ranges::any_of(popups_, [popup](const auto& p) { return p.get() == popup; });
}

bool BackButton::IsTop(const engine::GameObject* popup) {
  if (!popup) return false;
  if (handlingKey_) return closing_.get() == popup;
  return CurrentPopup() == popup;
}

size_t BackButton::depth() {
  dropDead();
  return popups_.size();
}

bool BackButton::canClickEscape() const {
  return canClickEscape_ && engine::Time::unscaledTime >= ignoreUntil_;
}

void BackButton::update() {
  if (engine::Input::getKeyDown(engine::KeyCode::Escape)) onBackKey();
}

void BackButton::onBackKey() {
  if (!canClickEscape() || handlingKey_) return;
  if (!CloseCurrentPopupEvent.empty()) {
    closing_ = CurrentPopup();
    handlingKey_ = true;
    CloseCurrentPopupEvent.raise();
    handlingKey_ = false;
    closing_ = nullptr;
    return;
  }
  // A popup still revealing (it marks itself open before it registers) must not be left behind by a
  // scene change under it.
  if (commonData::isPopupOpened) return;
  const std::string& scene = engine::SceneManager::activeSceneName();
  if (scene == "InGame") {
    if (!(levelTakesKey && levelTakesKey())) return;
  }
  if (auto it = sceneFallbacks.find(scene); it != sceneFallbacks.end() && it->second) it->second();
}

void BackButton::resetStatics() {
  instance_ = nullptr;
  popups_.clear();
  closing_ = nullptr;
  handlingKey_ = false;
  ignoreUntil_ = -1;
  CloseCurrentPopupEvent.clear();
  sceneFallbacks.clear();
  installDefaultFallbacks();
}
