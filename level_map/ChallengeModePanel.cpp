/*
 * Builds a grid of challenge buttons on the first opening and turns a tap into a level start. Open
 * makes the entries before the popup shows, opened() then hides the map's buttons and brings in
 * this panel's own one by one, and followUp() gives the map its buttons back. OpenLevel stores the
 * chosen level in shared statics and goes on to the target popup or the lives page.
 */
#include "level_map/ChallengeModePanel.h"

#include "board/TeskLevelParserXML.h"
#include "economy/BuyLives.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_screens/TargetPopup.h"
#include "shell/services/AudioClipManager.h"
#include "shell/SettingPanel.h"

using engine::GameObject;
using engine::TweenEngine;

// Registered by name because opened() schedules setScroll through its string.
ChallengeModePanel::ChallengeModePanel() : Popup(popupStyles::ChallengeMode) {
  expose("setScroll", &ChallengeModePanel::setScroll);
  expose("OpenLevel", &ChallengeModePanel::OpenLevel);
}

// Searches again whenever the stored reference is empty, for instance after onDestroy has cleared
// it.
ChallengeModePanel* ChallengeModePanel::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<ChallengeModePanel>(true);
  return instance_.get();
}

void ChallengeModePanel::awake() {
  instance_ = this;
  Popup::awake();
}

void ChallengeModePanel::onDestroy() {
  Popup::onDestroy();
  // Cleared only by the panel it points to, so destroying an older panel cannot drop a newer one.
  if (instance_.get() == this) instance_ = nullptr;
}

// Takes the challenge number, not the level number: 10 gives "50", 11 gives "100".
std::string ChallengeModePanel::rewardLabel(int k) { return k > 10 ? "100" : "50"; }

int ChallengeModePanel::unlockedChallenge() {
  return engine::PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 1);
}

// Level numbers run from 1001 while lock and reward use the challenge number, so level 1001 is
// challenge 1. The built_ flag keeps later openings from adding a second set of entries.
void ChallengeModePanel::SetChallengeLevels() {
  if (built_) return;
  built_ = true;
  GameObject* holder = ScrollPanel.get();
  const engine::Ref<ChallengeModePanel> self(this);
  for (int n = 1001; n <= 1000 + LevelsController::TotalChallengeLevels; ++n) {
    engine::Engine::Placement at{{}, {}, holder ? holder->transform() : nullptr};
    GameObject* entry = engine::Engine::current().instantiateTemplate(ChallengeLevelPrefab, &at);
    if (!entry) break;
    entry->name = "Challenge" + std::to_string(n - 1000);
    entry->transform()->setLocalScale({1, 1, 1});
    const int i = n - 1001;
    // Fills row by row. With the default layout, challenge 6 has i = 5, so column 1 and row 1,
    // which puts it at x = -195 + 130 = -65 and y = 200 - 140 = 60.
    entry->transform()->setLocalPosition({firstCell.x + cell.x * static_cast<float>(i % columns),
                                          firstCell.y - cell.y * static_cast<float>(i / columns), 0});
    auto* button = entry->getComponentInChildren<engine::Button>(true);
    if (!button) continue;
    // Captures the number by value, so every button keeps its own level, and checks the reference
    // so that a tap after the panel has gone does nothing.
    button->onClick.addListener("ChallengeModePanel", [self, n] {
      if (self) self->OpenLevel(n);
    });
    button->onClick.addListener("ChallengeModePanel", [] { AudioClipManager::Instance()->Play(LevelSelectionSounds::Button); });
    SetLockStatus(button, n - 1000);
    entries.push_back(button);
  }
  setScroll();
}

// The label is written before the lock test, so locked entries show their reward too. With 3
// unlocked, challenges 1 to 3 stay tappable and 4 gets the lock image.
void ChallengeModePanel::SetLockStatus(engine::Button* button, int levelNo) {
  if (!button) return;
  if (auto* label = button->gameObject()->getComponentInChildren<engine::Text>(true)) label->text = rewardLabel(levelNo);
  if (unlockedChallenge() >= levelNo) return;
  button->interactable = false;
  if (auto* image = button->gameObject()->getComponentInChildren<engine::Image>(true)) image->sprite = LevelUnlockSprite;
}

void ChallengeModePanel::Open() {
  SetChallengeLevels();
  Popup::Open();
}

engine::Routine ChallengeModePanel::Open(float waitTime) {
  co_await engine::wait(waitTime);
  Open();
}

void ChallengeModePanel::opened() {
  if (LevelsController* map = LevelsController::Instance()) {
    map->startRoutine(map->playPageAnimSound(0.2f, 1));
    map->showLvlTopImg();
  }
  invoke("setScroll", 0.1f);
  if (SettingPanel* s = SettingPanel::Instance()) s->HideLevelSelectionButtons();
  // A quick reopening could otherwise leave two reveal routines hiding and showing the same
  // buttons.
  stopRoutine("ShowButtons");
  startRoutine(ShowButtons(0.25f), "ShowButtons");
}

// Hides all buttons first, then reveals them 0.2 seconds apart: with a wait of 0.25 they appear at
// about 0.25, 0.45 and 0.65 seconds. Empty slots cost no pause.
engine::Routine ChallengeModePanel::ShowButtons(float waitTime) {
  for (auto& b : Buttons)
    if (b) b->setActive(false);
  co_await engine::wait(waitTime);
  for (auto& ref : Buttons) {
    GameObject* b = ref.get();
    if (!b) continue;
    // The from() tween below grows the button up to the scale it has now, so an earlier,
    // unfinished animation must not leave its scale behind.
    b->transform()->setLocalScale({1, 1, 1});
    b->transform()->setLocalEulerAngles({0, 0, 0});
    b->setActive(true);
    TweenEngine::scale(b, {0, 0, 1}, 0.2f).setAxes(true, true, false).setEase(engine::Ease::Linear).from();
    // Delayed past the 0.2 second growth, and told not to overwrite it.
    TweenEngine::punchScale(b, {-0.2f, 0.2f, 0}, 1.2f).setDelay(0.25f).setOverwrite(false);
    co_await engine::wait(0.2f);
  }
}

void ChallengeModePanel::setScroll() {
  if (engine::Slider* s = scrollBar.get()) s->setValue(1);
}

void ChallengeModePanel::Close() { Popup::Close(); }

void ChallengeModePanel::followUp() {
  LevelsController* map = LevelsController::Instance();
  if (map) map->startRoutine(map->playPageAnimSound(0.2f, 0));
  if (SettingPanel* s = SettingPanel::Instance()) s->ShowLevelSelectionButtons();
  AudioClipManager::Instance()->Play(LevelSelectionSounds::Button);
  if (map) map->hideLvlTopImg();
}

// Expects the full level number, such as 1001. Mode and level are set before either page opens, so
// they stay set even when a lack of lives leads to the lives page instead.
void ChallengeModePanel::OpenLevel(int levelNo) {
  LevelsController::IsChallengeMode = true;
  TeskLevelParserXML::currentLevel = levelNo;
  Close();
  if (LoadLevel::lives() < 1) {
    BuyLives::OpenPage();
  } else if (TargetPopup* popup = TargetPopup::Instance()) {
    popup->Open(0);
  }
  LevelsController::IsNextClicked = false;
}
