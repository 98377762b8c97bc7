#pragma once
// The level-fail page: a panel with its title and two buttons, back to the map or try again through the
// closing cover of the board in play. Without a life left, trying again goes to the map instead.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LevelFail : public engine::Component {
 public:
  static constexpr float kLeaveDelay = 0.5f;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Button> mapButton;
  engine::Ref<engine::Button> replayButton;

  LevelFail();

  void GoToMap();
  void PlayAgain();

  void awake() override;
};
