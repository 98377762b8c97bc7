#pragma once
// Slides its object sideways with the device's tilt: each frame a quarter of the sideways acceleration
// along its own x axis, its local x kept within Min..Max.
#include "engine/core/Component.h"

class AccelerometerInput : public engine::Component {
 public:
  static constexpr float kSpeed = 0.25f;
  float Min = 0, Max = 0;

  void update() override;
};
