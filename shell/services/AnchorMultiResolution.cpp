/*
 * Places the object once, relative to the camera: the pixel insets are turned into world units,
 * the anchor gives an offset from the camera's centre, and the world offsets are added last.
 */
#include "shell/services/AnchorMultiResolution.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

engine::Vector2 AnchorMultiResolution::offset(ScreenAnchor anchor, float hw, float hh, float ix, float iy) {
  const int i = static_cast<int>(anchor);
  // BottomLeft is 6, so column 0 and row 2; the enumeration's order must keep this grid.
  const int column = i % 3, row = i / 3;  // column: left, centre, right; row: top, centre, bottom
  // At the edges an inset pushes inwards; in the centre it moves right or up.
  const float dx = column == 0 ? -hw + ix : column == 1 ? ix : hw - ix;
  const float dy = row == 0 ? hh - iy : row == 1 ? iy : -hh + iy;
  return {dx, dy};
}

void AnchorMultiResolution::setAnchor() {
  screenY = static_cast<float>(engine::Screen::height);
  screenX = static_cast<float>(engine::Screen::width);
  engine::Camera* cam = mainCamera ? mainCamera->gameObject()->getComponent<engine::Camera>() : nullptr;
  if (!cam)
    if ((cam = engine::Camera::main())) mainCamera = cam->transform();
  if (!cam) {
    engine::log::info("AnchorMultiResolution: no camera; " + gameObject()->name + " stays where it is");
    return;
  }
  orthoSize = cam->orthographicSize;
  // The orthographic size is half the view's height in world units: size 5 on 1280 pixels gives 5
  // / 640 = 0.0078125 units per pixel.
  pixelFactor = orthoSize / (screenY * 0.5f);
  privInsetX = pixelInsetX * pixelFactor;
  privInsetY = pixelInsetY * pixelFactor;
  const engine::Vector2 d = offset(anchor, screenX * 0.5f * pixelFactor, screenY * 0.5f * pixelFactor, privInsetX, privInsetY);
  const engine::Vector3 camAt = mainCamera->position();
  const engine::Vector3 at = transform()->position();
  transform()->setPosition({camAt.x + d.x + xTransform, camAt.y + d.y + yTransform, at.z});
}
