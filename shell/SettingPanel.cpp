/*
 * Runs the map's settings: switches that are stored as they are flipped, a fan of buttons, a sheet
 * with one active page, and side buttons that slide away and back. The static values in
 * SETTINGUTILS are the switches' state; the markers only mirror them. OpenPanel prepares the page
 * before it calls Open, while opened and followUp handle the sounds and the map's top image around
 * the sheet. The side buttons move relative to positions that SetDefaults records once, so that
 * call has to come before they first move.
 */
#include "shell/SettingPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LevelsController.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"
#include "tutorial/HelpManager.h"

using engine::TweenEngine;
using engine::Vector3;

namespace {
constexpr float kFanSeconds = 0.5f;
constexpr float kSideSeconds = 0.2f;
constexpr float kPageSoundWait = 0.2f;
// One target per fan button, in the order of settingBtns; a fourth button has no open place.
const Vector3 kFanOpen[3] = {{44, -49.7f, 0}, {-0.5999985f, -75.8f, 0}, {-13.300003f, -122.5f, 0}};
const Vector3 kFanFolded{39, -119, 0};
}  // namespace

SettingPanel* SettingPanel::Instance() {
  // The search runs only while no live instance is registered.
  if (SettingPanel* p = instance_.get()) return p;
  instance_ = engine::GameObject::findObjectOfType<SettingPanel>(true);
  return instance_.get();
}

SettingPanel::SettingPanel() : Popup(popupStyles::Setting) {
  // Each string is bound to a method. Renaming the method leaves the string alone, and calls by
  // name depend on the string.
  expose("SoundOnOff", &SettingPanel::SoundOnOff);
  expose("MusicOnOff", &SettingPanel::MusicOnOff);
  expose("HintsOnOff", &SettingPanel::HintsOnOff);
  expose("NotificationOnOff", &SettingPanel::NotificationOnOff);
  expose("OpenSettingBtns", &SettingPanel::OpenSettingBtns);
  expose("hideSettingBtns", &SettingPanel::hideSettingBtns);
  expose("OpenPanel", &SettingPanel::OpenPanel);
  expose("HidePanel", &SettingPanel::HidePanel);
  expose("ShowLevelSelectionButtons", &SettingPanel::ShowLevelSelectionButtons);
  expose("HideLevelSelectionButtons", &SettingPanel::HideLevelSelectionButtons);
  expose("ShowHelp", &SettingPanel::ShowHelp);
  expose("GoToScene", &SettingPanel::GoToScene);
  expose("CanvasRaycast", &SettingPanel::CanvasRaycast);
}

void SettingPanel::awake() {
  // Registered before the base class wakes, so code run from there already finds this panel.
  instance_ = this;
  Popup::awake();
  SetToggles();
}

void SettingPanel::start() { SetDefaults(); }

void SettingPanel::onDestroy() {
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void SettingPanel::SetToggles() {
  // Reading the sound or the music switch also applies both mute states, so the second of these
  // calls applies them with both values loaded. A switch without a stored key reads as on.
  SETTINGUTILS::GetSaved_SoundStatus();
  SETTINGUTILS::GetSaved_MusicStatus();
  SETTINGUTILS::GetSaved_Notificationtatus();
  SETTINGUTILS::GetSaved_HintStatus();
  marker(0, SETTINGUTILS::sound);
  marker(1, SETTINGUTILS::music);
  marker(2, SETTINGUTILS::Hint);
}

void SettingPanel::SetDefaults() {
  // Recording twice would be harmful: a button at x -300 that is hidden at -500 would take -500 as
  // its home and go to -700 the next time.
  if (defaultsSet_) return;
  defaultsSet_ = true;
  leftPos_.clear();
  rightPos_.clear();
  // An empty reference still adds a zero vector, which keeps positions and buttons on the same
  // index.
  for (auto& b : LevelSelectionLeftButtons) leftPos_.push_back(b ? b->transform()->localPosition() : Vector3{});
  for (auto& b : LevelSelectionRightButtons) rightPos_.push_back(b ? b->transform()->localPosition() : Vector3{});
  // The match is exact, case included, and made once, so channel must be set before the first
  // SetDefaults.
  if (engine::GameObject* more = moreGameButton.get()) more->setActive(channel != "xiaomi" && channel != "oppo");
}

void SettingPanel::SetTogglePosition(bool status, engine::GameObject* toggle) {
  if (toggle) toggle->setActive(status);
}

void SettingPanel::marker(int index, bool on) {
  // Only the upper bound is checked, so index must not be negative. A short or partly empty
  // Toggles list just shows fewer markers.
  if (index < static_cast<int>(Toggles.size())) SetTogglePosition(on, Toggles[index].get());
}

void SettingPanel::SoundOnOff() {
  // Flip first, then save: the save writes whatever the static holds at that moment.
  SETTINGUTILS::sound = !SETTINGUTILS::sound;
  SETTINGUTILS::saveSoundKey();
  SETTINGUTILS::SetSoundStatus();
  marker(0, SETTINGUTILS::sound);
}

void SettingPanel::MusicOnOff() {
  SETTINGUTILS::music = !SETTINGUTILS::music;
  SETTINGUTILS::saveMusicKey();
  SETTINGUTILS::SetSoundStatus();
  marker(1, SETTINGUTILS::music);
}

void SettingPanel::HintsOnOff() {
  SETTINGUTILS::Hint = !SETTINGUTILS::Hint;
  SETTINGUTILS::saveHintKey();
  marker(2, SETTINGUTILS::Hint);
}

void SettingPanel::NotificationOnOff() {
  SETTINGUTILS::Notification = !SETTINGUTILS::Notification;
  // This switch has no marker to update.
  SETTINGUTILS::saveNotifytKey();
}

void SettingPanel::OpenSettingBtns() {
  // Stops moves still under way, so a quick second tap doesn't leave two tweens pulling at one
  // button.
  for (auto& b : settingBtns)
    if (b) TweenEngine::stop(b.get());
  if (settingBtnsShown) {
    hideSettingBtns();
    return;
  }
  for (size_t i = 0; i < settingBtns.size() && i < 3; ++i) {
    if (!settingBtns[i]) continue;
    // The moves start at 0, 0.1 and 0.2 s and the scalings at 0, 0.2 and 0.4 s, so the third
    // button is done after 0.9 s.
    TweenEngine::moveLocal(settingBtns[i].get(), kFanOpen[i], kFanSeconds)
        .setAxes(true, true, false)
        .setDelay(0.1f * static_cast<float>(i))
        .setEase(engine::Ease::Spring);
    TweenEngine::scale(settingBtns[i].get(), {1, 1, 1}, kFanSeconds)
        .setAxes(true, true, false)
        .setDelay(0.2f * static_cast<float>(i))
        .setEase(engine::Ease::Spring);
  }
  settingBtnsShown = true;
}

void SettingPanel::hideSettingBtns() {
  // Set before the tweens finish, so a tap during the folding opens the fan again.
  settingBtnsShown = false;
  for (size_t i = 0; i < settingBtns.size(); ++i) {
    if (!settingBtns[i]) continue;
    // Covers buttons past the third as well. Their move delay stays at 0.2 s, while the scaling
    // delay goes on growing: 0.6 s for the fourth.
    TweenEngine::moveLocal(settingBtns[i].get(), kFanFolded, kFanSeconds)
        .setAxes(true, true, false)
        .setDelay(0.1f * static_cast<float>(i < 3 ? i : 2))
        .setEase(engine::Ease::Spring);
    TweenEngine::scale(settingBtns[i].get(), {0, 0, 1}, kFanSeconds)
        .setAxes(true, true, false)
        .setDelay(0.2f * static_cast<float>(i))
        .setEase(engine::Ease::Spring);
  }
}

void SettingPanel::OpenPanel(int slide) {
  SetDefaults();
  for (auto& page : Sliders)
    if (page) page->setActive(false);
  // An index outside the list, such as -1, opens the sheet with no page active.
  if (slide >= 0 && slide < static_cast<int>(Sliders.size()) && Sliders[slide]) Sliders[slide]->setActive(true);
  MoreGamesScrolbar = 1;
  hideSettingBtns();
  Open();
}

void SettingPanel::opened() {
  startRoutine(pageSound(kPageSoundWait, 1));
  // Paired with hideLvlTopImg in followUp.
  if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
}

void SettingPanel::followUp() {
  startRoutine(pageSound(kPageSoundWait, 0));
  // Brings the side buttons home even if they never left; the targets are fixed, so a repeat does
  // no harm.
  ShowLevelSelectionButtons();
  AudioClipManager::Instance()->Play(LevelSelectionSounds::Button);
  if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
}

engine::Routine SettingPanel::pageSound(float wait, int index) {
  co_await engine::wait(wait);
  AudioClipManager::Instance()->Play(index == 0 ? LevelSelectionSounds::SlideOut : LevelSelectionSounds::Loading);
}

void SettingPanel::moveButtons(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                               const std::vector<Vector3>& at, float shift) {
  // at holds the recorded homes, not current places, so hiding twice still ends one shift away.
  // Stops at the shorter list.
  for (size_t i = 0; i < buttons.size() && i < at.size(); ++i)
    if (buttons[i])
      TweenEngine::moveLocalX(buttons[i].get(), at[i].x + shift, kSideSeconds).setEase(engine::Ease::Linear);
}

void SettingPanel::ShowLevelSelectionButtons() {
  SetDefaults();
  moveButtons(LevelSelectionLeftButtons, leftPos_, 0);
  moveButtons(LevelSelectionRightButtons, rightPos_, 0);
}

void SettingPanel::HideLevelSelectionButtons() {
  SetDefaults();
  // Left buttons go 200 to the left and right ones 200 to the right, each towards its own edge.
  moveButtons(LevelSelectionLeftButtons, leftPos_, -kSideButtonShift);
  moveButtons(LevelSelectionRightButtons, rightPos_, kSideButtonShift);
}

void SettingPanel::ShowHelp() {
  HidePanel();
  // The help object is activated before Instance is asked for, so it is already on when StartHelp
  // runs.
  if (engine::GameObject* help = helpManagerObj.get()) help->setActive(true);
  if (HelpManager* help = HelpManager::Instance()) help->StartHelp(kHelpList, true);
}

void SettingPanel::GoToScene(const std::string& sceneName) { engine::SceneManager::loadScene(sceneName); }

void SettingPanel::CanvasRaycast(bool status) {
  for (auto& c : AllCanvases)
    if (c) c->setEnabled(status);
}
