/*
 * Derives the camera's half height from the screen aspect: 0.5 gives 3.3075 / 0.5 = 6.615, hence a
 * width of 2 x 6.615 x 0.5 = 6.615.
 */
#include "shell/services/changeCamSize.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void changeCamSize::start() {
  if (!cam) cam = gameObject()->getComponent<engine::Camera>();
  apply();
}

void changeCamSize::update() {
  // applied_ stays 0 until a camera has been found, so without one this does nothing.
  if (applied_ != 0 && engine::Camera::aspect() != applied_) apply();
}

void changeCamSize::apply() {
  engine::Camera* c = cam.get();
  if (!c) return;
  applied_ = engine::Camera::aspect();
  if (applied_ > 0) c->orthographicSize = sizeFor(applied_);
}
