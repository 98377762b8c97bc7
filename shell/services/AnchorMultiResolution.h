#pragma once
// Pins its object to a point of the screen (a corner, an edge's middle or the centre) in the first frame,
// with insets in pixels and offsets in world units, whatever the screen's shape.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

enum class ScreenAnchor { TopLeft = 0, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight };

class AnchorMultiResolution : public engine::Component {
 public:
  ScreenAnchor anchor = ScreenAnchor::Center;
  engine::Ref<engine::Transform> mainCamera;
  float orthoSize = 1;
  float pixelInsetX = 0, pixelInsetY = 0;
  float xTransform = 0, yTransform = 0;
  float screenX = 0, screenY = 0, pixelFactor = 1, privInsetX = 0, privInsetY = 0;

  // The offset from the camera for an anchor, half the screen's size and the insets (all in world units).
  static engine::Vector2 offset(ScreenAnchor anchor, float halfWidth, float halfHeight, float insetX, float insetY);
  void setAnchor();
  void start() override { setAnchor(); }
};
