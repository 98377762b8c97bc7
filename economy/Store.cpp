/*
 * Runs the coin store popup, from opening and staged reveal to payment, reward and closing.
 * OpenStore fills in the texts, sets the pack buttons to match whether paymentService is set, and
 * starts the ShowButtons routine. A paid product and a watched video both end in
 * StoreManager::AddCoins, whose CoinsUpdateEvent brings control back to UpdateCoinsText while the
 * store is enabled. BuyProduct and the video callback are static, so they credit coins without
 * needing a live store. followUp picks between the previous popup and resumed play.
 */
#include "economy/Store.h"

#include <algorithm>

#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "level_screens/ResultPage.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/LateParts.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/SettingPanel.h"
#include "shell/services/languageSetup.h"

// The map's routine takes precedence and returns early, so one opening or closing plays one page
// sound; with neither object present it stays silent.
void Store::pageSound(int index) {
  if (LevelsController* map = LevelsController::Instance()) {
    map->startRoutine(map->playPageAnimSound(0.2f, index));
    return;
  }
  if (PopUpSoundAnim* popups = PopUpSoundAnim::Instance()) popups->startRoutine(popups->playPageAnimSound(1, index));
}

Store* Store::Instance() {
  if (Store* s = instance_.get()) return s;
  Store* found = lateParts::findOrMake<Store>(true);
  instance_ = found;
  return found;
}

Store::Store() : Popup(popupStyles::Store) {
  expose("CloseStore", &Store::CloseStore);
  expose("HideStore", &Store::HideStore);
  expose("showRewardAd", &Store::showRewardAd);
}

void Store::awake() {
  // Registered before the base awake, so anything that runs from there and asks for Instance()
  // gets this store instead of searching for or making another.
  instance_ = this;
  Popup::awake();
}

void Store::onDestroy() {
  Popup::onDestroy();
  // Cleared only while it still points here: a newer store that registered itself in awake must
  // survive the destruction of the old one.
  if (instance_.get() == this) instance_ = nullptr;
}

void Store::onEnable() { GameConfigs2015::CoinsUpdateEvent.add(this, &Store::UpdateCoinsText); }

void Store::onDisable() { GameConfigs2015::CoinsUpdateEvent.remove(this, &Store::UpdateCoinsText); }

void Store::UpdateCoinsText() {
  if (engine::Text* text = CoinsText.get()) text->text = std::to_string(StoreManager::SHOWCOINS());
}

void Store::showSaleState() {
  const bool selling = static_cast<bool>(paymentService);
  if (engine::Text* t = NoSaleText.get()) {
    const languageSetup* lang = languageSetup::ensure();
    const std::string text = lang ? lang->getNsetText(kNoSaleKey) : std::string();
    // An empty lookup, or no language object at all, falls back to the English sentence, so the
    // label is not left blank.
    t->text = text.empty() ? kNoSaleEnglish : text;
    t->gameObject()->setActive(!selling);
  }
  // The packs are the buttons before the video's, one per product.
  for (size_t i = 0; i < Buttons.size() && i < std::size(kProductCoins); ++i)
    if (engine::GameObject* b = Buttons[i].get()) {
      if (auto* button = b->getComponent<engine::Button>()) button->interactable = selling;
      // Dimmed as well as disabled, so a pack that takes no tap also looks unavailable.
      if (auto* image = b->getComponent<engine::Image>()) image->color.a = selling ? 1.0f : 0.45f;
    }
}

bool Store::OpenStore() {
  // isOpen() is tested first so that a second call on an open store does not replay the sound or
  // restart the reveal.
  if (isOpen() || !Open()) return false;
  // Needed on each opening because the coin event is not listened to while the store is disabled.
  UpdateCoinsText();
  for (const auto& label : BuyTexts)
    if (engine::Text* t = label.get()) t->text = "Buy";
  showSaleState();
  pageSound(1);
  startRoutine(ShowButtons(kButtonsWait));
  // The pause belongs to the screen that opened the store over a level; the store leaves it as it finds it.
  if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
  return true;
}

// For n = 6, half is 3: buttons 0, 1, 2 get 0, 0.05 and 0.10 s, buttons 4, 3 get 0 and 0.05 s, and
// button 5 gets 0.10 s. The stable sort merges them as 0, 4, 1, 3, 2, 5, keeping the first half
// ahead on ties. One button appears at 0 s; none gives an empty list.
std::vector<std::pair<int, float>> Store::revealSchedule(int n) {
  std::vector<std::pair<int, float>> at;
  const int half = n / 2;
  for (int i = 0; i < half; ++i) at.emplace_back(i, kButtonStep * static_cast<float>(i));
  int step = 0;
  for (int i = n - 2; i >= half; --i) at.emplace_back(i, kButtonStep * static_cast<float>(step++));
  if (n > 0 && n - 1 >= half) at.emplace_back(n - 1, kButtonStep * static_cast<float>(step));
  std::stable_sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return at;
}

engine::Routine Store::ShowButtons(float waitTime) {
  for (const auto& b : Buttons)
    if (engine::GameObject* o = b.get()) o->setActive(false);
  co_await engine::wait(waitTime);
  float now = 0;
  for (const auto& [index, at] : revealSchedule(static_cast<int>(Buttons.size()))) {
    // Times count from the start of the reveal, so only the difference is waited for; two buttons
    // with the same time pop in without a wait between them.
    if (at > now) {
      co_await engine::wait(at - now);
      now = at;
    }
    popInButton(Buttons[static_cast<size_t>(index)].get(), kButtonPop);
  }
}

void Store::followUp() {
  pageSound(0);
  AudioClipManager::Instance()->Play(LevelSelectionSounds::Button);
  if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
  if (OpenPreviousPopupEvent.empty()) {
    if (SettingPanel* panel = SettingPanel::Instance()) panel->ShowLevelSelectionButtons();
    // Play resumes only on this branch; when an earlier popup comes back, the pause is left as it
    // is.
    GameManager::gamePaused = false;
    return;
  }
  // Cleared first, so the popup that comes back may hand itself in again.
  engine::Event<> previous = OpenPreviousPopupEvent;
  OpenPreviousPopupEvent.clear();
  previous.raise();
}

bool Store::BuyProduct(int product) {
  // Checked before the service is asked, so no payment is requested for a product that has no coin
  // amount to index.
  if (product < 0 || product >= static_cast<int>(std::size(kProductCoins))) {
    engine::log::warning("store: no product " + std::to_string(product));
    return false;
  }
  if (!paymentService) {
    engine::log::warning("store: no payment service; product " + std::to_string(product) + " not bought");
    return false;
  }
  if (!paymentService(product)) {
    engine::log::info("store: payment for product " + std::to_string(product) + " not taken");
    return false;
  }
  StoreManager::AddCoins(kProductCoins[product], true);
  return true;
}

void Store::showRewardAd() {
  PloverSdkManager* sdk = PloverSdkManager::instance();
  if (!sdk) return;
  // The bridge hands each state of this show to the callback until a terminal one, and a reward once.
  sdk->showRewardAd("", &Store::HandldRewardAdCallBack);
}

// Each rewardVerify adds coins, so the reward stays single because the bridge reports it once per
// show. The coins come before the tip and do not depend on the SDK still being there.
void Store::HandldRewardAdCallBack(PloverSdkManager::adFinishState state) {
  if (state != PloverSdkManager::adFinishState::rewardVerify) return;
  StoreManager::AddCoins(kVideoCoins, true);
  if (PloverSdkManager* sdk = PloverSdkManager::instance()) sdk->showTips(kVideoTip);
}

void Store::resetStatics() {
  instance_ = nullptr;
  paymentService = nullptr;
  // This is a reference to the event in GameFlags, so clearing it here clears it for all its
  // users.
  OpenPreviousPopupEvent.clear();
}

void StorePageAnim::start() {
  for (const auto& price : BuyPrices)
    if (engine::Text* t = price.get()) t->text = "0.00";
}
