#pragma once
// The pause popup of a level: the sound and music switches, resume, and the road to the quit board, on
// which it hides but stays on the popup stack until the quit board brings it back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/Popup.h"

namespace engine {
class GameObject;
}

class PausePanel : public Popup {
 public:
  // [0] shown while sound is on, [1] while music is on.
  std::vector<engine::Ref<engine::GameObject>> Toggles;

  PausePanel();
  static PausePanel* Instance();

  void Open();
  // Resume: only while on top.
  void Close();
  // With true: hides on the road to the quit board, leaving the game paused and the panel stacked.
  void Close(bool hasEvents);
  void SoundOnOff();
  void MusicOnOff();
  void SetToggles();
  // Reads the sound and music switches from the saved settings and applies them to the sound services.
  static void ReadSwitches();
  static void SetTogglePosition(bool status, engine::GameObject* toggle);
  // The pause button: pauses the game, then opens the panel.
  void PauseGame();
  // The panel's quit button: hides the panel and shows the quit board.
  void QuitLevel();

  void awake() override;
  void onDestroy() override;
  static void resetStatics() { instance_ = nullptr; }

 protected:
  void opened() override;

 private:
  static inline engine::Ref<PausePanel> instance_;
};

// A level makes its pause popup and quit board only when something first asks for them (through their
// Instance). This stands at the level's build where they would have woken and does what their waking did
// that the level relies on before either shows: the switches read from the saved settings and the back
// key's quit question.
class PauseStandIn : public engine::Component {
 public:
  void awake() override;
};
