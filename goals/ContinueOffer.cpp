// The offer to continue when the moves or the time ran out, and the purchases behind it.
#include "board/GameManager.h"
#include "economy/Store.h"
#include "economy/StoreManager.h"
#include "effects/ComboPopUp.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "level_map/onMouseDownFun.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/ListenerClass.h"
#include "shell/ZorbEvents.h"
#include "shell/commonData.h"

namespace {
constexpr int kExtraMoves = 5;
constexpr float kExtraSeconds = 15;

// The loops that ended when the offer opened run again.
void restartLoops(WinningConditions& goals) {
  goals.StartRoutineCheck();
  goals.StartTimer();
  if (goals.isTreasureGame) goals.callMethod("collectTreasure");
}

// An older page's purchase of 15 seconds (time) or 5 moves; too few coins open the switcher's coin page,
// which pauses the level again.
void olderPageContinue(WinningConditions& goals, bool time) {
  GameManager::gamePaused = false;
  (time ? goals.btimedone : goals.bmovesdone) = false;
  goals.isGameOver = false;
  if (!(time ? StoreManager::GETTIME() : StoreManager::GETMOVES())) {
    if (PopUpNavigator* pages = PopUpNavigator::obj.get()) pages->ShowPurchasePage();
    return;
  }
  if (time) goals.timeKeeper -= kExtraSeconds;
  else WinningConditions::allowedMoves += kExtraMoves;
  restartLoops(goals);
  ListenerClass::sendEventTypeOf(ZorbEvents::MOVES_BUY_STATUS, true);
  WinningConditions::isoutofMovesAndTime = false;
}
}  // namespace

engine::Routine WinningConditions::PopUpCheck() {
  co_await engine::wait(0.2f);
  // Several ticks may have started this; only the first opens the offer.
  if (isGameOver) co_return;
  isGameOver = true;
  isoutofMovesAndTime = true;
  if (onMouseDownFun::EndCLick) co_return;
  NoMovesPanel* panel = NoMovesPanel::Instance();
  if (!panel) {
    // A scene without the offer: the level is lost.
    startRoutine(gameOver(true, 0));
    co_return;
  }
  // Another popup (a menu over the level) keeps the offer waiting rather than lost or never shown.
  const engine::Ref<NoMovesPanel> offer(panel);
  while (commonData::isPopupOpened) {
    co_await engine::wait(0.2f);
    if (!offer || onMouseDownFun::EndCLick) co_return;
  }
  offer->Open();
}

void WinningConditions::Continue(bool fromNoMoves) {
  isGameOver = false;
  bool paid;
  if (isTimerGame) {
    btimedone = false;
    paid = StoreManager::GETTIME();
  } else {
    bmovesdone = false;
    paid = StoreManager::GETMOVES();
  }
  if (!paid) {
    if (fromNoMoves) {
      if (NoMovesPanel* panel = NoMovesPanel::Instance()) panel->OpenStore();
      return;
    }
    // The buy-more button paused the level; with no store to show, play goes on.
    Store* store = Store::Instance();
    if (!store || !store->OpenStore()) GameManager::gamePaused = false;
    return;
  }
  if (isTimerGame) timeKeeper -= kExtraSeconds;
  else allowedMoves += kExtraMoves;
  GameManager::gamePaused = false;
  if (fromNoMoves) {
    restartLoops(*this);
    if (NoMovesPanel* panel = NoMovesPanel::Instance()) panel->Close(false);
  }
  ListenerClass::sendEventTypeOf(ZorbEvents::MOVES_BUY_STATUS, true);
}

void WinningConditions::GAMECONTINUE() { olderPageContinue(*this, false); }

void WinningConditions::TIME_GAMECONTINUE() { olderPageContinue(*this, true); }

void WinningConditions::GAMEOVER(int movesGotSkip) {
  btimedone = true;
  GameManager::moves = 0;
  if (isTimerGame) timeKeeper -= static_cast<float>(movesGotSkip);
  else allowedMoves = movesGotSkip;
  if (ComboPopUp* combo = ComboPopUp::obj.get()) combo->startRoutine(combo->displayCombo(1));
  const bool lost = isTimerGame ? timeKeeper >= TimeGiven : allowedMoves <= 0;
  startRoutine(gameOver(lost, 0));
}
