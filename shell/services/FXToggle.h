#pragma once
// The game scene's sound buttons: effects on/off and music on/off, each shown as the button of the state
// it stands for (the "on" button shows while on; tapping it switches off). The toggle on "Sound Buttons"
// finds the board's sound player and its four buttons by name unless they are handed to it before it wakes;
// each button carries an FXTracker, which finds the toggle the same way.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioPlayer;
namespace engine {
class GameObject;
}

enum class soundButtonType : int { FX_ON = 0, FX_OFF = 1, MUSIC_ON = 2, MUSIC_OFF = 3 };

class FXToggle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FxOn, FxOff, MusicOn, MusicOff;
  engine::Ref<AudioPlayer> ap;
  bool isScriptBroken = false;

  void awake() override { initMe(); }
  void onDestroy() override;
  void initMe();
  void setDefaultOptions();
  void slaveClick(soundButtonType type);

  // Whether the level's effects switch is off: the board plays its effects through the main sound
  // service, which asks here, so the HUD's button (and the older switcher, which sets the same player) is
  // heard. Off only while a working toggle's player has effects disabled.
  static bool effectsSwitchedOff();
  static void resetStatics() { current_ = nullptr; }

 private:
  static inline engine::Ref<FXToggle> current_;
};

class FXTracker : public engine::Component {
 public:
  soundButtonType IamA = soundButtonType::FX_ON;
  engine::Ref<FXToggle> myMaster;
  bool isScriptBroken = false;

  void awake() override;
  void onMouseUpAsButton() override;
};
