#pragma once
// What the two result pages share: a panel with its title and two buttons, back to the map or play the
// level again, both through the closing cover of the board in play.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ResultPage : public engine::Component {
 public:
  static constexpr float kLeaveDelay = 0.5f;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Button> mapButton;
  engine::Ref<engine::Button> replayButton;

  ResultPage();

  // "LevelSelection" behind the cover of the board in play's goal checker.
  virtual void GoToMap();
  virtual void PlayAgain() = 0;

  void awake() override;

 protected:
  static void leaveFor(const std::string& sceneName);
};
