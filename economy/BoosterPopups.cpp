/*
 * Fills and drives three popups that share the slot-indexed tables in StoreManager. An opening
 * checks the slot, copies the current language's texts into those tables and then puts name,
 * description and icon into the widgets. The two level popups do this only after Popup::Open has
 * accepted, so a refused opening changes no text; the unlock panel fills first. What must follow a
 * close, such as clearing the selection or moving on along the map, sits in each followUp.
 */
#include "economy/BoosterPopups.h"

#include "economy/inlevel/Extrapack_btns.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "level_map/TargetBoard.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/LateParts.h"
#include "shell/services/languageSetup.h"

using engine::GameObject;

namespace {

constexpr int kSlots = 5;

bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }

// Empty when no language object exists yet; refreshTexts takes an empty text as "keep the old
// one".
std::string text(const std::string& key) {
  const languageSetup* l = languageSetup::langObj.get();
  return l ? l->getNsetText(key) : std::string{};
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* label = t.get()) label->text = s;
}

// The popup of the scene, made now if the scene left it to be made when first asked for.
template <class T>
T* findOrKept(engine::Ref<T>& kept) {
  // The search runs only while the kept reference is empty, so later calls return the same popup.
  if (!kept) kept = lateParts::findOrMake<T>(true);
  return kept.get();
}

// A popup of the unlock panel's form: no open mark, no pause, a lighter backdrop, no settle tween.
constexpr PopupStyle kUnlockStyle{.settle = false, .tintAlpha = 0.5f, .tintSeconds = 0.5f};
// Unlike the unlock panel's style, this one is modal and stops the level while it shows.
constexpr PopupStyle kLockStyle{.modal = PopupStyle::Modal::Modal, .pausesLevel = true, .tintAlpha = 0.5f, .tintSeconds = 0.5f};

}  // namespace

// ---- shared ----

void BoosterPopupBase::refreshTexts(const char* namePrefix, const char* descriptionPrefix) {
  // Keys count from 1 and slots from 0: slot 0 with prefix "gmboo" reads "gmboo1", slot 4 reads
  // "gmboo5". The names land in StoreManager's shared tables, so one popup's refresh is seen by
  // the others too.
  for (int i = 0; i < kSlots; ++i) {
    const size_t at = static_cast<size_t>(i);
    const std::string n = text(namePrefix + std::to_string(i + 1));
    if (!n.empty() && at < StoreManager::BoosterNames.size()) StoreManager::BoosterNames[at] = n;
    if (!descriptionPrefix) continue;
    const std::string d = text(descriptionPrefix + std::to_string(i + 1));
    if (!d.empty() && at < StoreManager::BoosterDescriptions.size()) StoreManager::BoosterDescriptions[at] = d;
  }
}

// A negative slot turns into a huge size_t and fails each size check, so the widgets keep what
// they showed. The same holds for a table shorter than the slot.
void BoosterPopupBase::showSlot(int slot) {
  const size_t at = static_cast<size_t>(slot);
  if (at < StoreManager::BoosterNames.size()) setText(BoosterTitle, StoreManager::BoosterNames[at]);
  if (at < StoreManager::BoosterDescriptions.size()) setText(BoosterDescription, StoreManager::BoosterDescriptions[at]);
  if (engine::Image* icon = BoosterIcon.get(); icon && at < BoosterSprites.size()) icon->sprite = BoosterSprites[at];
}

// ---- buy panel ----

BoosterBuyPanel::BoosterBuyPanel() : BoosterPopupBase(popupStyles::BoosterBuy) {}

BoosterBuyPanel* BoosterBuyPanel::Instance() { return findOrKept(instance_); }

void BoosterBuyPanel::awake() {
  instance_ = this;
  Popup::awake();
}

void BoosterBuyPanel::onDestroy() {
  // Without this a store closing later would still run the callback, and its Instance() would look
  // for or make another panel.
  Store::OpenPreviousPopupEvent.remove("BoosterBuyPanel");
  Popup::onDestroy();
  // Cleared only while it still points here: a newer panel may have put itself in place in its own
  // awake.
  if (instance_.get() == this) instance_ = nullptr;
}

// The slot is checked before Popup::Open, so a bad one never puts the panel on screen.
// CurrentBoosterIndex changes only after the opening succeeds; the argument-less Open relies on it
// to return to the last slot shown.
bool BoosterBuyPanel::Open(int currentBooster) {
  if (!validSlot(currentBooster) || !Popup::Open()) return false;
  CurrentBoosterIndex = currentBooster;
  SetBoosterData(currentBooster);
  return true;
}

void BoosterBuyPanel::SetBoosterData(int currentBooster) {
  refreshTexts("gmboo", "gmboodesc");
  showSlot(currentBooster);
  const size_t at = static_cast<size_t>(currentBooster);
  if (at < StoreManager::BoosterPurchaseAmounts.size())
    setText(BoosterCost, std::to_string(StoreManager::BoosterPurchaseAmounts[at]));
  setText(CoinsText, std::to_string(StoreManager::SHOWCOINS()));
}

void BoosterBuyPanel::BoosterPurchase() {
  // A panel already on its way out buys nothing: a second tap on Buy must not pay twice.
  if (!isOpen()) return;
  // No slot is passed on, so CurrentBoosterIndex decides what is shown and reopened, not what this
  // call buys.
  Extrapack_btns::ConformPurchasesBooster();
}

void BoosterBuyPanel::OpenStore() {
  // The panel steps aside before the store opens, since an open popup would make the next one
  // refuse. The way back is registered before OpenStore, so it is in place however soon the store
  // closes.
  Close(true);
  Store* store = Store::Instance();
  Store::OpenPreviousPopupEvent.add("BoosterBuyPanel", [] {
    if (BoosterBuyPanel* panel = BoosterBuyPanel::Instance()) panel->Open();
  });
  if (!store || !store->OpenStore()) {
    // No store to go to: the offer comes back at once rather than never.
    Store::OpenPreviousPopupEvent.remove("BoosterBuyPanel");
    // Reopens on CurrentBoosterIndex, which hiding has left unchanged.
    Open();
  }
}

void BoosterBuyPanel::Close(bool hasEvents) {
  if (hasEvents) {
    // Returning here skips Popup::Close, so the selection that followUp would clear is still there
    // when the store hands back.
    hideKeepingPlace();
    return;
  }
  Popup::Close();
}

void BoosterBuyPanel::followUp() {
  Extrapack_btns::ClearPurchases();
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Button);
}

// ---- lock popup ----

BoosterLockPopup::BoosterLockPopup() : BoosterPopupBase(kLockStyle) {}

BoosterLockPopup* BoosterLockPopup::Instance() { return findOrKept(instance_); }

void BoosterLockPopup::awake() {
  instance_ = this;
  Popup::awake();
}

void BoosterLockPopup::onDestroy() {
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

std::string BoosterLockPopup::unlockLine(int slot) {
  const size_t at = static_cast<size_t>(slot);
  // A slot without a table entry gives level 0 instead of reading past the end.
  const int level = at < StoreManager::BoosterUnlockLevels.size() ? StoreManager::BoosterUnlockLevels[at] : 0;
  return text("unlcklvl") + " " + std::to_string(level);
}

bool BoosterLockPopup::ShowBoosterLockpopup(int index) {
  // Popup::Open stands last because it has an effect: showing help or a bad slot must refuse
  // before anything opens.
  if (TargetBoard::IsHelpShowing || !validSlot(index) || !Popup::Open()) return false;
  // The null prefix skips the descriptions; showSlot then writes whichever description is already
  // stored.
  refreshTexts("gmboo", nullptr);
  showSlot(index);
  setText(BoosterUnlockText, unlockLine(index));
  return true;
}

void BoosterLockPopup::followUp() {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Button);
  // The tapped booster is still locked, so it must not stay selected once the popup is gone.
  Extrapack_btns::selectedPowerIs = "None";
}

// ---- unlock panel ----

BoosterUnlockPanel::BoosterUnlockPanel() : BoosterPopupBase(kUnlockStyle) {}

BoosterUnlockPanel* BoosterUnlockPanel::Instance() { return findOrKept(instance_); }

void BoosterUnlockPanel::awake() {
  instance_ = this;
  Popup::awake();
}

void BoosterUnlockPanel::onDestroy() {
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

// The texts are set before the panel appears, and the result of Popup::Open is not passed on to
// the caller.
void BoosterUnlockPanel::Open(int currentBooster) {
  if (!validSlot(currentBooster)) return;
  SetBoosterData(currentBooster);
  Popup::Open();
}

void BoosterUnlockPanel::SetBoosterData(int currentBooster) {
  // The language lookup ignores case: these are the texts of "gmboo1" and the others.
  refreshTexts("Gmboo", "Gmboodesc");
  showSlot(currentBooster);
}

// At most one map step runs: with both flags set, opening the next level wins over moving to it.
// Without a map only the sound plays.
void BoosterUnlockPanel::followUp() {
  if (LevelsController* map = LevelsController::Instance()) {
    if (LevelsController::ShouldOpenNextPopup)
      map->OpenNextLevel();
    else if (LevelsController::IsNextClicked)
      map->MoveToNextLevel();
  }
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(LevelSelectionSounds::Button);
}
