#pragma once
// What the two result pages share: a panel with its title and two buttons, back to the map or play the
// level again, both through the closing cover of the board in play. Each is a popup of the stack that
// opens when it is shown; the back key takes it to the map.
#include <string>

#include "engine/core/Object.h"
#include "shell/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ResultPage : public Popup {
 public:
  static constexpr float kLeaveDelay = 0.5f;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Button> mapButton;
  engine::Ref<engine::Button> replayButton;

  ResultPage();

  // "LevelSelection" behind the cover of the board in play's goal checker.
  virtual void GoToMap();
  virtual void PlayAgain() = 0;

  // The back key: to the map, once.
  void Close() override;

  void awake() override;
  void onEnable() override;

 protected:
  static void leaveFor(const std::string& sceneName);

 private:
  bool leaving_ = false;
};
