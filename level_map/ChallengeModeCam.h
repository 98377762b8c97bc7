#pragma once
// The vertical drag of the older daily-challenge list, with glide and limits; at a limit the list snaps
// back to its column.
#include "engine/core/Component.h"
#include "level_map/DragInertia.h"

class ChallengeModeCam : public engine::Component {
 public:
  static constexpr float kColumnX = -0.3f;
  dragInertia::State drag{false, 0, 0.0023f};
  float MinVal = -8.5f;
  float MaxVal = -1.24f;

  void update() override;
  // One frame with the pointer's screen y.
  void dragStep(bool down, bool up, float pointerY);
};
