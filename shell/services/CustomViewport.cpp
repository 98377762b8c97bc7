/*
 * Fits the camera's width to the design aspect once, at start.
 */
#include "shell/services/CustomViewport.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CustomViewport::start() {
  engine::Camera* cam = gameObject()->getComponent<engine::Camera>();
  if (!cam || DefaultResolution.y == 0) return;
  defaultAspectRatio = DefaultResolution.x / DefaultResolution.y;
  const float screenAspect = engine::Camera::aspect();
  if (defaultAspectRatio <= 0 || engine::mathf::approximately(screenAspect, defaultAspectRatio)) return;
  // Design 0.75 on screen 1.0 turns width 1 into 0.75 with x 0.125; screen 0.5 gives 1.5 and
  // -0.25.
  const float width = cam->rect.width / (screenAspect / defaultAspectRatio);
  cam->rect.x = (1 - width) * 0.5f;
  cam->rect.width = width;
}
