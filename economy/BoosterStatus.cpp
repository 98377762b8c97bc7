/*
 * Holds the pre-level booster rules and builds the start popup's buttons and the buy popup on
 * them. Picks are int flags in StoreManager and counts are stored in PlayerPrefs, so both screens
 * see the same state. A tap with none held hides the start popup, registers its return in
 * BoosterPopupCloseEvent and opens the buy popup; closing that raises the event. If coins are
 * short, the buy popup steps aside for the store and is reopened through the store's own event,
 * with the start popup's return still pending.
 */
#include "economy/BoosterStatus.h"

#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "level_screens/TargetPopup.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "shell/services/languageSetup.h"

using engine::GameObject;

// ---- the rules ----

namespace preLevel {
namespace {
bool inRange(int index) { return index >= 0 && index < kBoosters; }
// Null outside 0..2, which makes picked answer false and setPicked do nothing.
int* flag(int index) {
  switch (index) {
    case 0: return &StoreManager::isBooster1_selected;
    case 1: return &StoreManager::isBooster2_selected;
    case 2: return &StoreManager::isBooster3_selected;
    default: return nullptr;
  }
}
}  // namespace

int held(int index) {
  return inRange(index) ? engine::PlayerPrefs::getInt(StoreManager::BoostersKeys[static_cast<size_t>(index)], 0) : 0;
}

// The unlock level itself counts: for a booster unlocked at 4, level 4 passes and 3 does not. An
// index outside the range is never unlocked.
bool unlocked(int index, int level) {
  return inRange(index) && level >= StoreManager::SelectBoostersUnlockLevels[static_cast<size_t>(index)];
}

bool unlocked(int index) { return unlocked(index, engine::PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0)); }

bool picked(int index) {
  const int* f = flag(index);
  return f && *f == 1;
}

// Checks neither count nor lock; BoosterClick does both before it sets a pick.
void setPicked(int index, bool on) {
  if (int* f = flag(index)) *f = on ? 1 : 0;
}

std::string countText(int index) {
  const int n = held(index);
  return n > 0 ? std::to_string(n) : "+";
}

// The coins go first, and the count is written only once they are paid. The count is set to the
// maximum, not raised by it: with 2 held it would become 3, not 5, which is why BoosterClick
// offers the purchase only when none are held.
bool buy(int index) {
  if (!inRange(index) || !StoreManager::CHECK_COINS_AND_DEDUCT(StoreManager::BoostersAmt[static_cast<size_t>(index)]))
    return false;
  StoreManager::SetBoosters(StoreManager::MAX_BOOSTERS, index);
  return true;
}
}  // namespace preLevel

// ---- the start popup's buttons ----

std::vector<BoosterStatus*> BoosterStatus::all() { return GameObject::findObjectsOfType<BoosterStatus>(true); }

void BoosterStatus::awake() {
  // A button assigned beforehand is kept; otherwise the one on the same object is used.
  if (!button) button = gameObject()->getComponent<engine::Button>();
}

void BoosterStatus::start() { CheckStatus(); }

void BoosterStatus::setStatus(bool status) {
  if (engine::Button* b = button.get()) b->interactable = status;
  if (GameObject* u = Unlock.get()) u->setActive(status);
}

// Also clears an earlier pick on an unlocked booster, because it ends in DeselectBooster. A locked
// one gets the lock picture and returns before its count or tick is touched.
void BoosterStatus::CheckStatus() {
  if (!preLevel::unlocked(BoosterIndex)) {
    setStatus(false);
    if (auto* image = gameObject()->getComponent<engine::Image>())
      if (TargetPopup* popup = TargetPopup::Instance()) image->sprite = popup->LockSprite;
    return;
  }
  setStatus(true);
  SetBoosterText();
  DeselectBooster();
}

void BoosterStatus::SetBoosterText() {
  if (engine::Text* t = BoostersHaveText.get()) t->text = preLevel::countText(BoosterIndex);
}

// Flag and tick change together here and in DeselectBooster; setting the flag alone would leave
// the tick showing the wrong state.
void BoosterStatus::SelectBooster() {
  preLevel::setPicked(BoosterIndex, true);
  if (GameObject* t = Tick.get()) t->setActive(true);
}

void BoosterStatus::DeselectBooster() {
  preLevel::setPicked(BoosterIndex, false);
  if (GameObject* t = Tick.get()) t->setActive(false);
}

void BoosterStatus::BoosterClick() {
  // A locked button takes no tap.
  if (engine::Button* b = button.get(); b && !b->interactable) return;
  if (preLevel::held(BoosterIndex) > 0) {
    if (preLevel::picked(BoosterIndex))
      DeselectBooster();
    else
      SelectBooster();
    return;
  }
  BoosterPopup* buy = BoosterPopup::Instance();
  TargetPopup* start = TargetPopup::Instance();
  if (!buy) return;
  // Registered before anything closes, so the way back exists from the start. The popup is looked
  // up when the event is raised, so no pointer is held that could be gone by then.
  BoosterPopup::BoosterPopupCloseEvent.add("BoosterStatus", [] {
    if (TargetPopup* popup = TargetPopup::Instance()) popup->MoveIntoCamera();
  });
  // The start popup must give way first, because Popup::Open refuses while another popup is open.
  if (start) start->Close(false);
  if (!buy->Open(BoosterIndex)) {
    // Refused: nothing would bring the start popup back, so it comes back now.
    BoosterPopup::BoosterPopupCloseEvent.remove("BoosterStatus");
    if (start) start->MoveIntoCamera();
  }
}

// ---- the buy popup ----

namespace {
std::string text(const std::string& key) {
  const languageSetup* l = languageSetup::langObj.get();
  return l ? l->getNsetText(key) : std::string{};
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* label = t.get()) label->text = s;
}

// With registration deferred, the popup joins the back-key stack only when reveal calls
// registerOnStack at its end.
constexpr PopupStyle kStyle{.modal = PopupStyle::Modal::Modal, .reveal = PopupStyle::Reveal::Custom,
                            .deferRegistration = true};
}  // namespace

BoosterPopup::BoosterPopup() : Popup(kStyle) {}

// Searches but makes nothing, so the result can be null and callers check it.
BoosterPopup* BoosterPopup::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<BoosterPopup>(true);
  return instance_.get();
}

void BoosterPopup::awake() {
  instance_ = this;
  Popup::awake();
}

void BoosterPopup::onDestroy() {
  Store::OpenPreviousPopupEvent.remove("BoosterPopup");
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

// The event is static and outlives the popup; clearing it keeps an old handler from being raised
// later.
void BoosterPopup::resetStatics() {
  instance_ = nullptr;
  BoosterPopupCloseEvent.clear();
}

bool BoosterPopup::Open(int currentBooster) {
  if (currentBooster < 0 || currentBooster >= preLevel::kBoosters) return false;
  if (!Popup::Open()) return false;
  if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
  currentBoosterIndex = currentBooster;
  // Flat until reveal has waited kOpenWait and set the texts, so the previous booster's offer is
  // not seen.
  gameObject()->transform()->setLocalScale({0, 0, 1});
  // A reveal left from an earlier opening would otherwise run beside the new one.
  stopRoutine("reveal");
  startRoutine(reveal(currentBooster), "reveal");
  return true;
}

// Runs the opening in timed steps and registers the popup last. With two buttons that is 0.5 +
// 0.25 + 2 * 0.2 + 0.35 = 1.5 seconds; the final wait is what the button gaps leave of
// kRegisterWait, and never below 0.
engine::Routine BoosterPopup::reveal(int currentBooster) {
  for (auto& b : Buttons)
    if (GameObject* g = b.get()) g->setActive(false);
  co_await engine::wait(kOpenWait);
  SetBoosterData(currentBooster);
  GameObject* self = gameObject();
  // Tweens still running from an earlier opening would pull against the reset pose.
  engine::TweenEngine::stop(self);
  self->transform()->setLocalPosition({0, 0, 0});
  self->transform()->setLocalEulerAngles({0, 0, 0});
  self->transform()->setLocalScale({1, 1, 1});
  engine::TweenEngine::scale(self, {0.4f, 0.4f, 1}, 0.2f)
      .setAxes(true, true, false)
      .setEase(engine::Ease::Linear)
      .setOnComplete([this] { ActiveTint(); })
      .from();
  // Starts after the 0.2 second growth and lasts until 0.25 + 1.2 = 1.45 seconds, when the next
  // tween brings the scale back to exactly 1.
  engine::TweenEngine::punchScale(self, {-0.2f, 0.2f, 0}, 1.2f).setDelay(0.25f).setEase(engine::Ease::OutElastic).setOverwrite(false);
  engine::TweenEngine::scale(self, {1, 1, 1}, 0.4f).setDelay(1.45f).setEase(engine::Ease::Linear);
  co_await engine::wait(kButtonsWait);
  for (auto& b : Buttons) {
    GameObject* g = b.get();
    if (!g) continue;
    g->transform()->setLocalScale({1, 1, 1});
    g->setActive(true);
    engine::TweenEngine::scale(g, {0, 0, 1}, 0.2f).setAxes(true, true, false).setEase(engine::Ease::Linear).from();
    engine::TweenEngine::punchScale(g, {-0.2f, 0.2f, 0}, 1.2f)
        .setDelay(0.25f)
        .setEase(engine::Ease::OutElastic)
        .setOverwrite(false);
    co_await engine::wait(kButtonGap);
  }
  co_await engine::wait(kRegisterWait - kButtonGap * static_cast<float>(Buttons.size()) > 0
                            ? kRegisterWait - kButtonGap * static_cast<float>(Buttons.size())
                            : 0.0f);
  registerOnStack();
}

// Expects 0..2, as Open ensures: the index goes straight into the arrays. A text the language
// lacks keeps the earlier or built-in one.
void BoosterPopup::SetBoosterData(int currentBooster) {
  const char* names[] = {"boo1", "boo2", "boo3"};
  // The first booster shares its description key with slot 3 of the strip's popups, so the
  // numbering does not follow the others.
  const char* descriptions[] = {"gmboodesc4", "boodesc2", "boodesc3"};
  for (size_t i = 0; i < 3; ++i) {
    if (std::string n = text(names[i]); !n.empty()) BoosterNames[i] = n;
    if (std::string d = text(descriptions[i]); !d.empty()) BoostersDescriptions[i] = d;
  }
  currentBoosterIndex = currentBooster;
  const size_t at = static_cast<size_t>(currentBooster);
  setText(BoosterTitle, BoosterNames[at]);
  for (size_t i = 0; i < BoosterIcon.size(); ++i)
    if (engine::Image* icon = BoosterIcon[i].get()) icon->gameObject()->setActive(i == at);
  setText(BoosterCost, std::to_string(StoreManager::BoostersAmt[at]));
  setText(BoosterDescription, BoostersDescriptions[at]);
}

void BoosterPopup::PurchaseBooster() {
  // A second tap while the popup is leaving must not pay again.
  if (!isOpen()) return;
  if (preLevel::buy(currentBoosterIndex)) {
    // Turns the "+" on the matching buttons into the new count before the start popup returns.
    for (BoosterStatus* b : BoosterStatus::all())
      if (b->BoosterIndex == currentBoosterIndex) b->SetBoosterText();
    Close(true);
    return;
  }
  // Closing with false leaves BoosterPopupCloseEvent unraised, so the start popup waits until the
  // player is back from the store and closes this popup.
  Close(false);
  Store::OpenPreviousPopupEvent.add("BoosterPopup", [] {
    if (BoosterPopup* popup = BoosterPopup::Instance()) popup->Open();
  });
  Store* store = Store::Instance();
  if (!store || !store->OpenStore()) {
    Store::OpenPreviousPopupEvent.remove("BoosterPopup");
    Open();
  }
}

void BoosterPopup::Close() {
  Close(true);
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(LevelSelectionSounds::Button);
}

void BoosterPopup::Close(bool checkEvents) {
  // Undoes the showLvlTopImg of Open on each way out, the store's included.
  if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
  if (!checkEvents) {
    // Stopped first, or the reveal would go on and register a popup that is already hidden.
    stopRoutine("reveal");
    hideKeepingPlace();
    return;
  }
  // Not yet registered (its reveal still runs): it leaves as if it were on top.
  if (isOpen() && !BackButton::OnStack(gameObject())) {
    stopRoutine("reveal");
    hideKeepingPlace();
    // Called by hand because this path does not go through Popup::Close; without it the start
    // popup would not come back.
    followUp();
    return;
  }
  Popup::Close();
}

void BoosterPopup::followUp() {
  // Copied and cleared before raising, so a handler added while the old ones run stays for the
  // next close.
  engine::Event<> then = BoosterPopupCloseEvent;
  BoosterPopupCloseEvent.clear();
  then.raise();
}
