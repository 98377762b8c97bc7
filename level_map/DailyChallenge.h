#pragma once
// The older map's daily-challenge entry button: it pulses and turns its rays; a press opens the challenge
// list, or the lives page when no life is left.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class DailyChallenge : public engine::Component {
 public:
  engine::Ref<engine::GameObject> DaillyText;
  engine::Ref<engine::GameObject> Rays;

  void start() override;
  void onMouseDown() override;
};
