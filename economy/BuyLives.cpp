/*
 * Redraws the life labels from CountTimer's events and runs the page that sells or gives lives. A
 * purchase or a watched video ends in CountTimer::AddLives, which stores the count and raises the
 * event the labels listen to, so the page writes to no label itself. The page opens through
 * OpenLivesPage and leaves through HideLivesPage, whose flag decides between closing for good and
 * stepping aside for the store. In the second case a handler on Store::OpenPreviousPopupEvent
 * brings it back.
 */
#include "economy/BuyLives.h"

#include "economy/CountTimer.h"
#include "economy/Store.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "shell/DownloadFreeGame.h"
#include "services/inhouse/PloverSdkManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/SettingPanel.h"
#include "shell/services/languageSetup.h"

namespace {

std::string fullText() {
  if (languageSetup* language = languageSetup::ensure()) return language->getNsetText("full");
  return "full";
}

std::string twoDigits(int n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

// ---- the labels ----

std::string UpdateLives::countdownText(int totalSeconds) {
  // 754 seconds give 12 and 34, so "12 : 34"; 65 seconds give "01 : 05".
  return twoDigits(totalSeconds / 60) + " : " + twoDigits(totalSeconds % 60);
}

// Several labels may each run this: SetDefaults cancels the earlier tick before it starts one, so
// the ticks don't add up.
void UpdateLives::awake() { CountTimer::Instance()->SetDefaults(); }

void UpdateLives::onEnable() {
  CountTimer::UpdateTimerTextsEvent.add(this, &UpdateLives::UpdateTimerTextsEventHandler);
  CountTimer::UpdateLivesTextEvent.add(this, &UpdateLives::HandleUpdateLivesTextEvent);
  // Changes made while the label was disabled raised no event here, so it catches up now.
  refreshLives();
}

void UpdateLives::onDisable() {
  CountTimer::UpdateTimerTextsEvent.remove(this, &UpdateLives::UpdateTimerTextsEventHandler);
  CountTimer::UpdateLivesTextEvent.remove(this, &UpdateLives::HandleUpdateLivesTextEvent);
}

void UpdateLives::setText(engine::GameObject* object, const std::string& text, bool isText) {
  if (!object) return;
  if (isText) {
    if (auto* t = object->getComponent<engine::Text>()) t->text = text;
  } else if (auto* mesh = object->getComponent<engine::TextMesh>()) {
    mesh->text = text;
  }
}

void UpdateLives::UpdateTimerTextsEventHandler(int totalseconds) {
  std::string text = countdownText(totalseconds);
  // Full lives are tested before the zero check, because the clock can report 0 seconds at full
  // lives and the text must still be written then.
  if (StoreManager::NoOfLives >= CountTimer::MAX_NO_OF_LIVES) text = timerEmptyWhenFull ? "" : fullText();
  else if (totalseconds / 60 == 0 && totalseconds % 60 == 0) return;
  for (auto& label : TimerTexts) setText(label.get(), text, isText);
  // A life earned by the tick is stored without UpdateLivesTextEvent, so the count is redrawn
  // along with the countdown.
  refreshLives();
}

void UpdateLives::HandleUpdateLivesTextEvent(int lives) {
  const std::string text =
      StoreManager::NoOfLives >= CountTimer::MAX_NO_OF_LIVES ? fullText() : std::to_string(lives);
  for (auto& label : LivesTexts) setText(label.get(), text, isText);
}

void UpdateLives::refreshLives() {
  // Interface texts judge "full" by the count; text meshes go by the GIVEN_LIVES key, under which
  // DecreaseLive takes no life.
  const bool full = isText ? StoreManager::NoOfLives >= CountTimer::MAX_NO_OF_LIVES
                           : engine::PlayerPrefs::hasKey(CountTimer::GIVEN_LIVES);
  const std::string text = full ? fullText() : std::to_string(StoreManager::NoOfLives);
  for (auto& label : LivesTexts) setText(label.get(), text, isText);
}

// ---- the page ----

BuyLives* BuyLives::Instance() {
  if (BuyLives* page = instance_.get()) return page;
  instance_ = engine::GameObject::findObjectOfType<BuyLives>(true);
  return instance_.get();
}

void BuyLives::OpenPage() {
  if (BuyLives* page = Instance()) page->OpenLivesPage();
}

BuyLives::BuyLives() : Popup(popupStyles::BuyLives) {
  // These names are looked up as strings: invoke("EnableVideoButton") depends on the spelling
  // here. The cast below picks the HideLivesPage without a parameter.
  expose("PurchaseLives", &BuyLives::PurchaseLives);
  expose("ShowVideoAd", &BuyLives::ShowVideoAd);
  expose("HideLivesPage", static_cast<void (BuyLives::*)()>(&BuyLives::HideLivesPage));
  expose("EnableVideoButton", &BuyLives::EnableVideoButton);
}

void BuyLives::awake() {
  instance_ = this;
  Popup::awake();
}

void BuyLives::onDestroy() {
  Popup::onDestroy();
  // A page that has registered since then keeps its place.
  if (instance_.get() == this) instance_ = nullptr;
}

void BuyLives::tip(const std::string& text) {
  if (PloverSdkManager* sdk = PloverSdkManager::instance()) sdk->showTips(text);
}

void BuyLives::OpenLivesPage() {
  if (!Open()) return;
  Store::pageSound(1);
  startRoutine(ShowButtons(kButtonsWait));
  if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
}

// Hides the buttons, then pops them in one by one: three buttons start at 0.25, 0.45 and 0.65 s.
// The loop stays inside Buttons across the waits, so the list must not change size meanwhile.
engine::Routine BuyLives::ShowButtons(float waitTime) {
  for (const auto& b : Buttons)
    if (engine::GameObject* o = b.get()) o->setActive(false);
  co_await engine::wait(waitTime);
  for (const auto& b : Buttons) {
    popInButton(b.get(), Store::kButtonPop);
    co_await engine::wait(kButtonGap);
  }
}

void BuyLives::animateButton(engine::GameObject* button) {
  if (!button) return;
  engine::TweenEngine::stop(button);
  engine::TweenEngine::punchScale(button, {-0.2f, 0.2f, 0}, 1.2f).setEase(engine::Ease::OutElastic);
}

void BuyLives::PurchaseLives() {
  // Checked before any coins are taken; a missing key counts as five lives, hence full.
  if (engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, CountTimer::MAX_NO_OF_LIVES) > 4) {
    tip(kLivesFull);
    return;
  }
  if (StoreManager::CHECK_COINS_AND_DEDUCT(kRefillPrice)) {
    // With 3 lives left this makes 8, which the clock clamps to 5.
    CountTimer::Instance()->AddLives(5);
    if (DownloadFreeGame* offer = DownloadFreeGame::Instance()) offer->RemoveEvent();
    HideLivesPage(false);
    return;
  }
  HideLivesPage(true);
  Store* store = Store::Instance();
  if (store)
    Store::OpenPreviousPopupEvent.add("BuyLives", [] {
      // Looks the page up again when the store closes, as this one may be gone by then.
      if (BuyLives* page = BuyLives::Instance()) page->OpenLivesPage();
    });
  if (!store || !store->OpenStore()) {
    // No store in this scene (the older map keeps a page of its own), or it would not open: nothing will bring
    // the page back, so show it again now; hidden, it would hold the back key with nothing to close it.
    Store::OpenPreviousPopupEvent.remove("BuyLives");
    OpenLivesPage();
  }
}

void BuyLives::ShowVideoAd() {
  if (StoreManager::NoOfLives > 4) {
    tip(kLivesFull);
    disInteractiveButton(kVideoButtonRest);
    return;
  }
  PloverSdkManager* sdk = PloverSdkManager::instance();
  if (!sdk) return;
  // The page can be destroyed while the video plays; the life is granted all the same, and only
  // the button's rest needs the page.
  engine::Ref<BuyLives> self = this;
  sdk->showRewardAd("", [self](PloverSdkManager::adFinishState state) {
    if (state != PloverSdkManager::adFinishState::rewardVerify) return;
    CountTimer::Instance()->AddLives(1);
    // Going from 4 to 5 lives shows the tip; going from 2 to 3 rests the button for 15 s instead.
    if (StoreManager::NoOfLives > 4) tip(kLifeGiven);
    else if (BuyLives* page = self.get()) page->disInteractiveButton(kVideoButtonRest);
  });
}

void BuyLives::disInteractiveButton(float waitTime) {
  if (engine::Button* button = VideoButton.get()) button->interactable = false;
  // A new rest replaces the pending one: calls at 0 s and 10 s enable the button at 25 s, not at
  // 15 s.
  cancelInvoke("EnableVideoButton");
  invoke("EnableVideoButton", waitTime);
}

void BuyLives::EnableVideoButton() {
  if (engine::Button* button = VideoButton.get()) button->interactable = true;
}

void BuyLives::HideLivesPage(bool willBeOpened) {
  if (!isOpen() || !BackButton::IsTop(gameObject())) return;
  animateButton(CloseBtn.get());
  Store::pageSound(0);
  // The base Close is named in full because this class's own Close calls HideLivesPage and would
  // come straight back here.
  if (willBeOpened) hideKeepingPlace();
  else Popup::Close();
  if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
}

void BuyLives::followUp() {
  if (!CloseEvent.empty()) {
    // Copied and cleared before raising, so a handler that sets a new CloseEvent doesn't lose it.
    engine::Event<> then = CloseEvent;
    CloseEvent.clear();
    then.raise();
    return;
  }
  if (SettingPanel* panel = SettingPanel::Instance()) panel->ShowLevelSelectionButtons();
}

void BuyLives::resetStatics() {
  CloseEvent.clear();
  instance_ = nullptr;
}
