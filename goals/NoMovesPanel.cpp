#include "goals/NoMovesPanel.h"

#include "board/GameManager.h"
#include "economy/Store.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/GoalTweens.h"
#include "goals/WinningConditions.h"
#include "level_map/onMouseDownFun.h"
#include "shell/AudioClipManager.h"
#include "shell/BackButton.h"
#include "shell/commonData.h"
#include "shell/languageSetup.h"

using engine::TweenEngine;

namespace {
constexpr auto kCloseByBack = static_cast<void (NoMovesPanel::*)()>(&NoMovesPanel::Close);

std::string text(const char* key) {
  const languageSetup* l = languageSetup::langObj.get();
  return l ? l->getNsetText(key) : std::string{};
}
}  // namespace

NoMovesPanel* NoMovesPanel::Instance() {
  if (NoMovesPanel* p = _instance.get()) return p;
  NoMovesPanel* found = engine::GameObject::findObjectOfType<NoMovesPanel>(true);
  _instance = found;
  return found;
}

NoMovesPanel::NoMovesPanel() {
  expose("Open", &NoMovesPanel::Open);
  expose("Close", kCloseByBack);
  expose("ContinuePlaying", &NoMovesPanel::ContinuePlaying);
  expose("OpenStore", &NoMovesPanel::OpenStore);
  expose("Deactive", &NoMovesPanel::Deactive);
  expose("ActiveTint", &NoMovesPanel::ActiveTint);
  expose("ChangeAlpha", &NoMovesPanel::ChangeAlpha);
}

void NoMovesPanel::awake() {
  localTint = gameObject()->getComponent<engine::Image>();
  _instance = this;
  gameObject()->setActive(false);
}

void NoMovesPanel::onDestroy() {
  BackButton::CloseCurrentPopupEvent.removeAll(this);
  Store::OpenPreviousPopupEvent.removeAll(this);
  if (open_) commonData::isPopupOpened = false;
  if (_instance.get() == this) _instance = nullptr;
}

void NoMovesPanel::Open() {
  if (commonData::isPopupOpened) return;
  commonData::isPopupOpened = true;
  open_ = true;
  AudioClipManager::Instance()->Play(InGameSounds::outOfMove);
  cancelInvoke("Deactive");
  engine::GameObject* self = gameObject();
  self->setActive(true);
  TweenEngine::stop(self);
  GameManager::gamePaused = true;
  self->transform()->setLocalPosition({0, 0, 0});
  self->transform()->setLocalEulerAngles({0, 0, 0});
  self->transform()->setLocalScale({1, 1, 1});
  SetValues();
  animateIn();
  if (BackButton::CurrentPopup() != self) {
    BackButton::Instance()->Add(self);
    BackButton::CloseCurrentPopupEvent.add(this, kCloseByBack);
  }
}

// Every popup of the game comes in this way: a quick grow, a wobble, then settled at full size.
void NoMovesPanel::animateIn() {
  engine::GameObject* self = gameObject();
  TweenEngine::scale(self, {0.4f, 0.4f, 1}, 0.2f).setAxes(true, true, false).setOnComplete("ActiveTint").from();
  TweenEngine::punchScale(self, {-0.2f, 0.2f, 0}, 1.2f).setDelay(0.25f);
  TweenEngine::scale(self, {1, 1, 1}, 0.4f).setDelay(1.45f).setAxes(true, true, false);
  if (engine::Image* tint = localTint.get()) {
    tint->color = {0, 0, 0, 0};
    tint->setEnabled(true);
  }
}

void NoMovesPanel::ActiveTint() {
  TweenEngine::value(gameObject(), 0.0f, kTintAlpha, 0.25f).setEase(goals::kDefaultEase).setOnUpdate("ChangeAlpha");
}

void NoMovesPanel::ChangeAlpha(float currentAlpha) {
  if (engine::Image* tint = localTint.get()) tint->color = {0, 0, 0, currentAlpha};
}

void NoMovesPanel::SetValues() {
  if (engine::Text* coins = CoinsText.get()) coins->text = std::to_string(StoreManager::SHOWCOINS());
  const WinningConditions* goals = WinningConditions::obj.get();
  const bool timed = goals && goals->isTimerGame;
  if (timed)
    if (engine::Image* icon = Icon.get()) icon->sprite = TimerImage;
  if (engine::Text* title = Title.get()) title->text = text(timed ? "otime" : "omoves");
  if (engine::Text* description = Description.get()) description->text = text(timed ? "otdesc" : "omdesc");
}

void NoMovesPanel::Close() { Close(true); }

void NoMovesPanel::Close(bool callLevelFail) {
  if (!BackButton::IsTop(gameObject())) return;
  CloseTween();
  if (callLevelFail) {
    onMouseDownFun::EndCLick = true;
    // The HUD owner ends the level; on an earlier board of a multi-board level it is not in play (its
    // object is inactive and could run no routine), so the board in play does.
    WinningConditions* goals = WinningConditions::obj.get();
    if (!goals || !goals->isActiveAndEnabled()) goals = WinningConditions::inPlay();
    if (goals && goals->isActiveAndEnabled()) goals->startRoutine(goals->gameOver(true, 0));
  }
  BackButton::Instance()->Remove();
  BackButton::CloseCurrentPopupEvent.remove(this, kCloseByBack);
}

void NoMovesPanel::CloseTween() {
  open_ = false;
  commonData::isPopupOpened = false;
  if (engine::Image* tint = localTint.get()) tint->setEnabled(false);
  engine::GameObject* self = gameObject();
  TweenEngine::stop(self);
  TweenEngine::scale(self, {0, 0, 1}, 0.4f).setAxes(true, true, false).setEase(engine::Ease::InBack);
  invoke("Deactive", 1);
}

void NoMovesPanel::Deactive() {
  gameObject()->setActive(false);
  transform()->setLocalScale({1, 1, 1});
}

void NoMovesPanel::ContinuePlaying() {
  if (!open_) return;
  if (WinningConditions* goals = WinningConditions::inPlay()) goals->Continue(true);
}

void NoMovesPanel::OpenStore() {
  Store* store = Store::Instance();
  if (!store) {
    // Nowhere to buy coins: the offer stays up, so the player can still close it.
    engine::log::warning("NoMovesPanel: no store in the scene");
    return;
  }
  CloseTween();
  if (!store->OpenStore()) {
    Open();
    return;
  }
  Store::OpenPreviousPopupEvent.remove(this, &NoMovesPanel::Open);
  Store::OpenPreviousPopupEvent.add(this, &NoMovesPanel::Open);
}

void NoMovesPanel::resetStatics() { _instance = nullptr; }
