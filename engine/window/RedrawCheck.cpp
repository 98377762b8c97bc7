/*
 * Compares the new draw list and view with a stored copy and replaces that copy when they differ
 * or it was invalidated.
 */
#include "engine/window/RedrawCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

bool RedrawCheck::changed(const std::vector<DrawItem>& items, const Camera* camera, int outputWidth,
                          int outputHeight) {
  View view;
  view.width = outputWidth;
  view.height = outputHeight;
  // Without a camera the defaults stay, so a camera that appears or goes away counts as a change.
  if (camera) {
    view.camera = true;
    view.position = camera->transform()->position();
    view.rotation = camera->transform()->eulerAngles().z;
    view.size = camera->orthographicSize;
    view.background = camera->backgroundColor;
  }
  if (valid_ && view == view_ && items == items_) return false;
  valid_ = true;
  view_ = view;
  items_ = items;
  return true;
}

}  // namespace engine
