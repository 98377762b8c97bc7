/*
 * Answers the exit request with one of two things: the quit board with the game paused, or this
 * panel sliding in from its resting place over a darkening image. levelRunning() makes the choice
 * from the scene name, the result screens and the goals object. start() must have stored the
 * resting place and the backdrop before the panel is shown, since ShowPopup() and Close() both
 * rely on them.
 */
#include "shell/ExitPopup.h"

#include "board/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "goals/WinningConditions.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_screens/QuitBoard.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/SubscribePopup.h"
#include "social/FBPopups.h"

using engine::TweenEngine;

namespace {
constexpr float kInSeconds = 0.2f;
constexpr float kOutSeconds = 0.5f;
constexpr float kTintAlpha = 0.5f;
constexpr float kTintSeconds = 0.5f;
}  // namespace

void ExitPopup::openQuitBoard() {
  AudioClipManager::Instance()->Play(InGameSounds::Button);
  if (QuitBoard* board = QuitBoard::Instance()) board->ShowQuitBoard();
  // Paused even when there is no quit board; closeQuitBoard() is the matching release.
  GameManager::gamePaused = true;
}

void ExitPopup::closeQuitBoard() {
  if (QuitBoard* board = QuitBoard::Instance()) board->HideQuitBoard();
  GameManager::gamePaused = false;
}

ExitPopup* ExitPopup::Instance() {
  // The search includes inactive objects, so a panel that has not woken yet is found too.
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<ExitPopup>(true);
  return instance_.get();
}

ExitPopup::ExitPopup() {
  expose("showNewExitU5", &ExitPopup::showNewExitU5);
  expose("hideNewExitU5", &ExitPopup::hideNewExitU5);
  expose("Quit", &ExitPopup::Quit);
  expose("OpenFeedBack", &ExitPopup::OpenFeedBack);
  expose("ChangeAlpha", &ExitPopup::ChangeAlpha);
}

void ExitPopup::awake() { instance_ = this; }

void ExitPopup::start() {
  // Read before any tween moves the panel, because Close() slides it back to this point.
  defaultPos_ = transform()->localPosition();
  localTint_ = gameObject()->getComponent<engine::Image>();
}

void ExitPopup::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

bool ExitPopup::levelRunning() {
  // A result screen that exists but is inactive or disabled does not count as showing.
  auto showing = [](auto* screen) { return screen && screen->isActiveAndEnabled(); };
  return levelBeingPlayed(showing(engine::GameObject::findObjectOfType<LevelComplete>()) ||
                          showing(engine::GameObject::findObjectOfType<LevelFail>()));
}

bool ExitPopup::levelBeingPlayed(bool resultShowing) {
  if (engine::SceneManager::activeSceneName() != "InGame" || resultShowing) return false;
  WinningConditions* goals = WinningConditions::obj.get();
  // A scene without a goals object counts as no level, so the panel is used there.
  return goals && !goals->isGameOver;
}

void ExitPopup::showNewExitU5() {
  if (levelRunning())
    openQuitBoard();
  else
    ShowPopup();
}

void ExitPopup::ShowPopup() {
  // Only x and y move, to the parent's centre; the depth stays as it was.
  TweenEngine::moveLocal(gameObject(), {0, 0, defaultPos_.z}, kInSeconds)
      .setAxes(true, true, false)
      .setEase(engine::Ease::OutExpo);
  if (engine::Graphic* t = localTint_.get()) {
    // Made clear before it is enabled, so the darkness left from the last opening does not flash
    // up.
    t->color = {0, 0, 0, 0};
    t->setEnabled(true);
  }
  TweenEngine::value(gameObject(), 0.0f, kTintAlpha, kTintSeconds)
      .setEase(engine::Ease::OutExpo)
      .setOnUpdate(std::function<void(float)>([this](float a) { ChangeAlpha(a); }));
}

void ExitPopup::hideNewExitU5() {
  gameConfigs::ismoreGamesShowing = false;
  // The friends popups' canvas goes with the exit screen, so it takes no touch behind it.
  if (FBPopups* social = FBPopups::Instance())
    if (engine::GameObject* canvas = social->FacebookCanvas.get()) canvas->setActive(false);
  Close();
  // Tests the scene and not levelRunning(), so the pause is lifted even if the level ended in the
  // meantime.
  if (engine::SceneManager::activeSceneName() == "InGame") closeQuitBoard();
}

void ExitPopup::Close() {
  // The backdrop goes at once while the panel takes half a second to leave; a darkening still in
  // progress then only colours a disabled image.
  if (engine::Graphic* t = localTint_.get()) t->setEnabled(false);
  TweenEngine::moveLocal(gameObject(), defaultPos_, kOutSeconds).setAxes(true, true, false).setEase(engine::Ease::OutExpo);
}

void ExitPopup::Quit() { engine::Application::quit(); }

void ExitPopup::OpenFeedBack() {
  if (SubscribePopup* popup = SubscribePopup::Instance()) popup->Open(true);
}

void ExitPopup::ChangeAlpha(float alpha) {
  if (engine::Graphic* t = localTint_.get()) t->color = {0, 0, 0, alpha};
}
