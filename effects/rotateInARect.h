#pragma once
// A patrol around a closed list of points (local positions), half a second a unit by default.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class rotateInARect : public engine::Component {
 public:
  int Targ = 1;
  float timeToTake = 0;  // the scene's pace of the first leg; then each leg's time
  float speedMultiplyer = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> poses;
  float distance = 0;

  rotateInARect();
  void Moveit();

  void start() override;
  void update() override;

 private:
  engine::GameObject* target() const;
  float distanceToTarget() const;
};
