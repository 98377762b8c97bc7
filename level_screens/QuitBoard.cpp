/*
 * Runs the quit question of a running level. Both answers close the popup, and followUp then
 * settles what comes next: after Yes it leaves the rest to the code in Yes, otherwise it runs the
 * handlers waiting in CloseEvent or, when there are none, unpauses the game. The flag answeredYes_
 * carries the answer from Yes to followUp, so it has to be set before the close.
 */
#include "level_screens/QuitBoard.h"

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebAnalytics.h"
#include "goals/WinningConditions.h"
#include "level_screens/PopUpNavigator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BackButton.h"
#include "shell/services/LateParts.h"
#include "shell/SubscribePopup.h"

using engine::GameObject;

QuitBoard::QuitBoard() : Popup(popupStyles::QuitBoard) {
  expose("ShowQuitBoard", &QuitBoard::ShowQuitBoard);
  expose("No", &QuitBoard::No);
  expose("Yes", &QuitBoard::Yes);
  expose("HideQuitBoard", &QuitBoard::HideQuitBoard);
  expose("OpenFeedBack", &QuitBoard::OpenFeedBack);
}

QuitBoard* QuitBoard::Instance() {
  // The lookup runs only while the cached reference is empty, and callers still have to test the
  // result for null.
  if (!instance_) instance_ = lateParts::findOrMake<QuitBoard>(true);
  return instance_.get();
}

void QuitBoard::AnswerBackKey() {
  BackButton::Instance();
  // The handler fetches the board at each key press and captures no pointer, so it stays usable
  // after a board is destroyed.
  BackButton::sceneFallbacks["InGame"] = [] {
    if (QuitBoard* board = QuitBoard::Instance()) board->ShowQuitBoard();
  };
}

void QuitBoard::awake() {
  instance_ = this;
  AnswerBackKey();
  Popup::awake();
}

void QuitBoard::onDestroy() {
  Popup::onDestroy();
  // If another board has already taken the slot in its own awake, the late destruction of this one
  // must not empty it.
  if (instance_.get() == this) instance_ = nullptr;
}

void QuitBoard::ShowQuitBoard() {
  // Without this reset, a board shown again after a Yes would make followUp return early on a No,
  // and the game would stay paused.
  answeredYes_ = false;
  Popup::Open();
}

void QuitBoard::No() { Popup::Close(); }

void QuitBoard::HideQuitBoard() { Popup::Close(); }

void QuitBoard::followUp() {
  gameConfigs::ismoreGamesShowing = false;
  if (answeredYes_) return;
  if (CloseEvent.empty()) {
    GameManager::gamePaused = false;
    return;
  }
  // One-shot: the handlers run once, then are gone.
  engine::Event<> once = CloseEvent;
  // Clearing before raising keeps a handler that is added during the raise for the following
  // close.
  CloseEvent.clear();
  once.raise();
}

void QuitBoard::OpenFeedBack() {
  if (SubscribePopup* form = SubscribePopup::Instance()) form->Open(true);
}

void QuitBoard::Yes() {
  if (!isOpen()) return;
  answeredYes_ = true;
  Popup::Close();
  GameManager::gamePaused = true;
  if (PopUpNavigator* pages = PopUpNavigator::obj.get()) pages->ShowLevelFail();
  engine::platform::WebAnalytics::logEvent("Quit", "L" + std::to_string(TeskLevelParserXML::currentLevel));
}
