/*
 * Fills the offer and routes each way out of it: closing can end the level, continuing goes to the
 * goal checker in play, and the store hides the popup until it is called back. The choice to lose
 * travels in loseOnClose_, which Close sets just for the duration of Popup::Close and followUp
 * reads.
 */
#include "goals/NoMovesPanel.h"

#include "board/ScreenCalls.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "shell/services/GameFlags.h"
#include "shell/services/LateParts.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/languageSetup.h"

namespace {
// Close has two overloads, so the cast picks the one without arguments; called by name it still
// loses the level.
constexpr auto kCloseByBack = static_cast<void (NoMovesPanel::*)()>(&NoMovesPanel::Close);

std::string text(const char* key) {
  const languageSetup* l = languageSetup::langObj.get();
  return l ? l->getNsetText(key) : std::string{};
}
}  // namespace

// A failed search stores null, so the next call searches again.
NoMovesPanel* NoMovesPanel::Instance() {
  if (NoMovesPanel* p = _instance.get()) return p;
  NoMovesPanel* found = lateParts::findOrMake<NoMovesPanel>(true);
  _instance = found;
  return found;
}

NoMovesPanel* NoMovesPanel::made() { return _instance.get(); }

NoMovesPanel::NoMovesPanel() : Popup(popupStyles::NoMoves) {
  expose("Open", &NoMovesPanel::Open);
  expose("Close", kCloseByBack);
  expose("ContinuePlaying", &NoMovesPanel::ContinuePlaying);
  expose("OpenStore", &NoMovesPanel::OpenStore);
}

void NoMovesPanel::awake() {
  _instance = this;
  Popup::awake();
}

void NoMovesPanel::onDestroy() {
  // Without this the event could still call Open on a destroyed popup.
  GameFlags::OpenPreviousPopupEvent.removeAll(this);
  Popup::onDestroy();
  if (_instance.get() == this) _instance = nullptr;
}

void NoMovesPanel::opened() {
  AudioClipManager::Instance()->Play(InGameSounds::outOfMove);
  SetValues();
}

void NoMovesPanel::SetValues() {
  if (engine::Text* coins = CoinsText.get()) coins->text = std::to_string(StoreManager::SHOWCOINS());
  const WinningConditions* goals = WinningConditions::obj.get();
  const bool timed = goals && goals->isTimerGame;
  // Levels without a timer keep the scene's icon; with no goal checker at all the out-of-moves
  // texts are used.
  if (timed)
    if (engine::Image* icon = Icon.get()) icon->sprite = TimerImage;
  if (engine::Text* title = Title.get()) title->text = text(timed ? "otime" : "omoves");
  if (engine::Text* description = Description.get()) description->text = text(timed ? "otdesc" : "omdesc");
}

void NoMovesPanel::Close(bool callLevelFail) {
  loseOnClose_ = callLevelFail;
  Popup::Close();
  loseOnClose_ = false;
}

void NoMovesPanel::followUp() {
  if (!loseOnClose_) return;
  GameFlags::EndCLick = true;
  // The HUD owner ends the level; on an earlier board of a multi-board level it is not in play (its
  // object is inactive and could run no routine), so the board in play does.
  WinningConditions* goals = WinningConditions::obj.get();
  if (!goals || !goals->isActiveAndEnabled()) goals = WinningConditions::inPlay();
  // Checked again because the fallback may be missing or inactive too.
  if (goals && goals->isActiveAndEnabled()) goals->startRoutine(goals->gameOver(true, 0));
}

// A press that arrives while the popup is not open buys nothing.
void NoMovesPanel::ContinuePlaying() {
  if (!isOpen()) return;
  if (WinningConditions* goals = WinningConditions::inPlay()) goals->Continue(true);
}

void NoMovesPanel::OpenStore() {
  engine::Component* store = ScreenCalls::store ? ScreenCalls::store() : nullptr;
  if (!store) {
    // Nowhere to buy coins: the offer stays up, so the player can still close it.
    engine::log::warning("NoMovesPanel: no store in the scene");
    return;
  }
  // Hidden before the store opens, keeping its place on the stack; if the store does not open,
  // Open brings the offer back.
  CloseTween();
  if (!ScreenCalls::openStore(store)) {
    Open();
    return;
  }
  // Removing first keeps a single subscription however often the store is visited, so the event
  // calls Open once.
  GameFlags::OpenPreviousPopupEvent.remove(this, &NoMovesPanel::Open);
  GameFlags::OpenPreviousPopupEvent.add(this, &NoMovesPanel::Open);
}

void NoMovesPanel::resetStatics() { _instance = nullptr; }
