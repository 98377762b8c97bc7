/*
 * Pauses a level behind a popup that holds the sound and music switches and the way to the quit
 * board. The pause itself is the shared flag GameManager::gamePaused, which PauseGame() raises
 * before the panel opens. QuitLevel() hides the panel and shows the quit board, whose close event
 * opens the panel again. The switch values live in SETTINGUTILS; the toggles only mirror them, so
 * each change sets the value, saves it and then updates its toggle.
 */
#include "level_screens/PausePanel.h"

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "level_screens/QuitBoard.h"
#include "services/inhouse/PloverSdkManager.h"
#include "shell/services/LateParts.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/services/SETTINGUTILS.h"

using engine::GameObject;

PausePanel::PausePanel() : Popup(popupStyles::Pause) {
  expose("Open", &PausePanel::Open);
  expose("SoundOnOff", &PausePanel::SoundOnOff);
  expose("MusicOnOff", &PausePanel::MusicOnOff);
  expose("PauseGame", &PausePanel::PauseGame);
  expose("QuitLevel", &PausePanel::QuitLevel);
}

PausePanel* PausePanel::Instance() {
  if (!instance_) instance_ = lateParts::findOrMake<PausePanel>(true);
  return instance_.get();
}

void PauseStandIn::awake() {
  PausePanel::ReadSwitches();
  QuitBoard::AnswerBackKey();
}

void PausePanel::awake() {
  instance_ = this;
  SetToggles();
  Popup::awake();
}

void PausePanel::onDestroy() {
  Popup::onDestroy();
  // The quit board's close event is static: a handler left on it would call this panel after the level is gone.
  QuitBoard::CloseEvent.removeAll(this);
  // Another panel may have taken the slot in its own awake(), so only the current holder clears
  // it.
  if (instance_.get() == this) instance_ = nullptr;
}

void PausePanel::Open() { Popup::Open(); }

void PausePanel::opened() {
  if (PloverSdkManager* sdk = PloverSdkManager::instance()) sdk->showInsertAd("", {});
}

void PausePanel::Close() { Popup::Close(); }

void PausePanel::Close(bool hasEvents) {
  if (!hasEvents) return Close();
  if (!isOpen()) return;
  hideKeepingStack();
  if (PopUpSoundAnim* s = PopUpSoundAnim::Instance()) s->startRoutine(s->playPageAnimSound(0.2f, 0));
  QuitBoard::CloseEvent.add(this, &PausePanel::Open);
  GameManager::gamePaused = true;
}

void PausePanel::PauseGame() {
  // Nothing to pause once the level is over or before play begins.
  const WinningConditions* goals = WinningConditions::obj.get();
  // A second press while paused is ignored; a scene without a goal checker counts as not over.
  if (GameManager::gamePaused || (goals && goals->isGameOver)) return;
  GameManager::gamePaused = true;
  // The flag is already up, so a refused open has to lower it, or the level would stay paused with
  // no panel to resume from.
  if (!Popup::Open()) GameManager::gamePaused = false;
}

void PausePanel::QuitLevel() {
  // Hiding comes first because it registers the close-event handler that brings this panel back
  // from the quit board.
  Close(true);
  if (QuitBoard* board = QuitBoard::Instance()) board->ShowQuitBoard();
}

void PausePanel::SetTogglePosition(bool status, GameObject* toggle) {
  if (toggle) toggle->setActive(status);
}

void PausePanel::ReadSwitches() {
  SETTINGUTILS::GetSaved_SoundStatus();
  SETTINGUTILS::GetSaved_MusicStatus();
}

void PausePanel::SetToggles() {
  ReadSwitches();
  if (Toggles.size() > 0) SetTogglePosition(SETTINGUTILS::sound, Toggles[0].get());
  if (Toggles.size() > 1) SetTogglePosition(SETTINGUTILS::music, Toggles[1].get());
}

void PausePanel::SoundOnOff() {
  SETTINGUTILS::sound = !SETTINGUTILS::sound;
  SETTINGUTILS::saveSoundKey();
  if (Toggles.size() > 0) SetTogglePosition(SETTINGUTILS::sound, Toggles[0].get());
}

void PausePanel::MusicOnOff() {
  SETTINGUTILS::music = !SETTINGUTILS::music;
  SETTINGUTILS::saveMusicKey();
  if (Toggles.size() > 1) SetTogglePosition(SETTINGUTILS::music, Toggles[1].get());
}
