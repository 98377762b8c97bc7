#pragma once
// The map's settings: the fan of setting buttons, the sliding settings sheet with its switches and pages,
// the map's side buttons every popup pushes off the screen edges, a scene change and the map's input switch.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/services/Popup.h"

namespace engine {
class GameObject;
}

class SettingPanel : public Popup {
 public:
  static constexpr const char* kHelpList = "1#2#7#3#8#11#4#9#5#9#6#10#14#15#16";
  static constexpr float kSideButtonShift = 200;

  static SettingPanel* Instance();

  SettingPanel();

  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> Sliders;
  // On-markers: [0] sound, [1] music, [2] hints.
  std::vector<engine::Ref<engine::GameObject>> Toggles;
  std::vector<engine::Ref<engine::GameObject>> LevelSelectionLeftButtons;
  std::vector<engine::Ref<engine::GameObject>> LevelSelectionRightButtons;
  // Input of the map's canvases, switched off while help runs.
  std::vector<engine::Ref<engine::Component>> AllCanvases;
  std::vector<engine::Ref<engine::GameObject>> settingBtns;
  engine::Ref<engine::GameObject> helpManagerObj;
  engine::Ref<engine::GameObject> moreGameButton;
  // The more-games page's scroll position (1 is its start).
  float MoreGamesScrolbar = 1;
  // The publisher's channel; the more-games button stays hidden on the stores that forbid it.
  std::string channel;

  bool settingBtnsShown = false;

  void SetToggles();
  void SetDefaults();
  static void SetTogglePosition(bool status, engine::GameObject* toggle);
  void SoundOnOff();
  void MusicOnOff();
  void HintsOnOff();
  void NotificationOnOff();

  void OpenSettingBtns();
  void hideSettingBtns();
  void OpenPanel(int slide);
  void HidePanel() { Close(); }
  void ShowLevelSelectionButtons();
  void HideLevelSelectionButtons();
  void ShowHelp();
  void GoToScene(const std::string& sceneName);
  void CanvasRaycast(bool status);

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics() { instance_ = nullptr; }

 protected:
  void opened() override;
  void followUp() override;

 private:
  void marker(int index, bool on);
  void moveButtons(const std::vector<engine::Ref<engine::GameObject>>& buttons, const std::vector<engine::Vector3>& at,
                   float shift);
  // The map's page sound: after the wait, 0 plays the slide-out, 1 the page sound.
  engine::Routine pageSound(float wait, int index);

  static inline engine::Ref<SettingPanel> instance_;
  std::vector<engine::Vector3> leftPos_, rightPos_;
  bool defaultsSet_ = false;
};
