#pragma once
// Gives its object's camera a viewport of the design aspect in the first frame: centred, narrower than the
// screen with bars at the sides on a wider screen, wider than the screen with its sides cut off on a
// narrower one. Height and y stay as they are.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CustomViewport : public engine::Component {
 public:
  engine::Vector2 DefaultResolution;  // design width and height, a scene setting
  float defaultAspectRatio = 0;

  void start() override;
};
