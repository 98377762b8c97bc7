#pragma once
// Keeps the visible world width at 6.615 units on every screen: the camera's half height becomes
// 3.3075 / (screen width / screen height). Set in the first frame, and again when the screen changes shape.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

class changeCamSize : public engine::Component {
 public:
  static constexpr float kHalfWidth = 3.3075f;
  engine::Ref<engine::Camera> cam;
  static float sizeFor(float aspect) { return kHalfWidth / aspect; }
  void start() override;
  void update() override;

 private:
  void apply();
  float applied_ = 0;
};
