#include "goals/ContinueOffer.h"

#include "board/GameManager.h"
#include "board/ScreenCalls.h"
#include "economy/counts/StoreManager.h"
#include "effects/ComboPopUp.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "shell/services/GameFlags.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/ZorbEvents.h"
#include "shell/services/commonData.h"

namespace {
constexpr int kExtraMoves = 5;
constexpr float kExtraSeconds = 15;
}  // namespace

void ContinueOffer::restartLoops() {
  WinningConditions& goals = *wc_;
  goals.StartRoutineCheck();
  goals.StartTimer();
  if (goals.isTreasureGame) goals.callMethod("collectTreasure");
}

// Too few coins open the switcher's coin page, which pauses the level again.
void ContinueOffer::olderPageContinue(bool time) {
  WinningConditions& goals = *wc_;
  GameManager::gamePaused = false;
  (time ? goals.btimedone : goals.bmovesdone) = false;
  goals.isGameOver = false;
  if (!(time ? StoreManager::GETTIME() : StoreManager::GETMOVES())) {
    if (engine::Component* pages = ScreenCalls::resultPages ? ScreenCalls::resultPages() : nullptr)
      ScreenCalls::showPurchasePage(pages);
    return;
  }
  if (time) goals.timeKeeper -= kExtraSeconds;
  else WinningConditions::allowedMoves += kExtraMoves;
  restartLoops();
  ListenerClass::sendEventTypeOf(ZorbEvents::MOVES_BUY_STATUS, true);
  isoutofMovesAndTime = false;
}

engine::Routine ContinueOffer::PopUpCheck() {
  WinningConditions& goals = *wc_;
  co_await engine::wait(0.2f);
  // Several ticks may have started this; only the first opens the offer.
  if (goals.isGameOver) co_return;
  goals.isGameOver = true;
  isoutofMovesAndTime = true;
  if (GameFlags::EndCLick) co_return;
  // The older level scene offers the continue on its own out-of-moves or out-of-time page.
  NoMovesPanel* panel = NoMovesPanel::Instance();
  engine::Component* pages = panel || !ScreenCalls::resultPages ? nullptr : ScreenCalls::resultPages();
  if (!panel && !(pages && ScreenCalls::hasOlderOffer(pages, goals.isTimerGame))) {
    // A scene without the offer: the level is lost.
    goals.startRoutine(goals.gameOver(true, 0));
    co_return;
  }
  // Another popup (a menu over the level) keeps the offer waiting rather than lost or never shown.
  const engine::Ref<NoMovesPanel> offer(panel);
  const engine::Ref<engine::Component> older(pages);
  while (commonData::isPopupOpened) {
    co_await engine::wait(0.2f);
    if ((panel ? !offer : !older) || GameFlags::EndCLick) co_return;
  }
  if (panel)
    offer->Open();
  else
    ScreenCalls::showOlderOffer(older.get(), goals.isTimerGame);
}

void ContinueOffer::Continue(bool fromNoMoves) {
  WinningConditions& goals = *wc_;
  goals.isGameOver = false;
  bool paid;
  if (goals.isTimerGame) {
    goals.btimedone = false;
    paid = StoreManager::GETTIME();
  } else {
    goals.bmovesdone = false;
    paid = StoreManager::GETMOVES();
  }
  if (!paid) {
    if (fromNoMoves) {
      if (NoMovesPanel* panel = NoMovesPanel::Instance()) panel->OpenStore();
      return;
    }
    // The buy-more button paused the level; with no store to show, play goes on.
    engine::Component* store = ScreenCalls::store ? ScreenCalls::store() : nullptr;
    if (!store || !ScreenCalls::openStore(store)) GameManager::gamePaused = false;
    return;
  }
  if (goals.isTimerGame) goals.timeKeeper -= kExtraSeconds;
  else WinningConditions::allowedMoves += kExtraMoves;
  GameManager::gamePaused = false;
  if (fromNoMoves) {
    restartLoops();
    if (NoMovesPanel* panel = NoMovesPanel::Instance()) panel->Close(false);
  }
  ListenerClass::sendEventTypeOf(ZorbEvents::MOVES_BUY_STATUS, true);
}

void ContinueOffer::GAMECONTINUE() { olderPageContinue(false); }

void ContinueOffer::TIME_GAMECONTINUE() { olderPageContinue(true); }

void ContinueOffer::GAMEOVER(int movesGotSkip) {
  WinningConditions& goals = *wc_;
  goals.btimedone = true;
  GameManager::moves = 0;
  if (goals.isTimerGame) goals.timeKeeper -= static_cast<float>(movesGotSkip);
  else WinningConditions::allowedMoves = movesGotSkip;
  if (ComboPopUp* combo = ComboPopUp::obj.get()) combo->startRoutine(combo->displayCombo(1));
  const bool lost =
      goals.isTimerGame ? goals.timeKeeper >= goals.TimeGiven : WinningConditions::allowedMoves <= 0;
  goals.startRoutine(goals.gameOver(lost, 0));
}
