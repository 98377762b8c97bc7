#pragma once
// Older scrollers: a vertical scroller between fixed bounds, and a pointer mover nothing calls yet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Orlet : public engine::Component {
 public:
  static constexpr float kLow = 7;
  static constexpr float kHigh = 11;
  float speed = 0.05f;
  void update() override;
  // One frame: the vertical axis and a touch's movement along y this frame (0 when none moved).
  void scrollStep(float axis, float touchDeltaY, float dt);
};

class Move_Lspointer : public engine::Component {
 public:
  static inline engine::Ref<Move_Lspointer> obj;
  engine::Ref<engine::GameObject> pointer;
  void awake() override { obj = this; }
  void MoveCam(float xx, float yy);
};
