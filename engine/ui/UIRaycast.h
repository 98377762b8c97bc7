#pragma once
// Finds the UI element under a screen point: the topmost Graphic with raycastTarget on an active object
// under an enabled Canvas, whose CanvasGroups block raycasts. Topmost follows draw order: root canvases
// by sortingOrder, equal orders by creation; inside a canvas later siblings and children over earlier
// ones. Content of a ScrollRect only takes hits inside its viewport.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class UIRaycast {
 public:
  // The object of the topmost hit Graphic, or null.
  static GameObject* hit(Vector2 screen);
  // The screen point lies on that UI element's rectangle.
  static bool contains(const GameObject* element, Vector2 screen);
};

}  // namespace engine
