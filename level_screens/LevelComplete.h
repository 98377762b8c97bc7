#pragma once
// The level-complete page: a panel with its title and two buttons, back to the map or play the level
// again, both through the closing cover of the board in play. Opening it ends the run of failures.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LevelComplete : public engine::Component {
 public:
  static constexpr float kLeaveDelay = 0.5f;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Button> mapButton;
  engine::Ref<engine::Button> replayButton;

  LevelComplete();

  // "LevelSelection" and "InGame" behind the cover of the board in play's goal checker.
  void GoToMap();
  void PlayAgain();

  void awake() override;
  void onEnable() override;
};
