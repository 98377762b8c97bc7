#pragma once
// The UI: a Canvas roots a tree of UI objects laid out in canvas units (origin at the screen's centre,
// y up), scaled to the screen so the reference resolution fits.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{720, 1280};
  int sortingOrder = 0;
  // Canvas units to screen pixels.
  float scaleFactor() const;
  // A screen point (pixels, origin bottom left) in canvas units, and back.
  Vector2 screenToCanvas(Vector2 screen) const;
  Vector2 canvasToScreen(Vector2 canvas) const;
};

// Size and pivot of a UI element; its position is its Transform's (in canvas units under the Canvas).
class UIRect : public Component {
 public:
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 p);
  // The rectangle in canvas units (from its world position and lossy scale): min and max corners.
  void canvasRect(Vector2& min, Vector2& max) const;
  bool containsCanvasPoint(Vector2 p) const;
  // The Canvas above this element, or null.
  Canvas* canvas() const;
};

// Base of drawn UI elements.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

// Fades and blocks a subtree of UI at once.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  // The product of the alphas of this object's groups, walking up until a group that ignores its parents.
  // `seen`, when given, gets each group that counted.
  static float effectiveAlpha(const GameObject* object, std::vector<const CanvasGroup*>* seen = nullptr);
  static bool effectiveInteractable(const GameObject* object);
  static bool effectiveBlocksRaycasts(const GameObject* object);
};

}  // namespace engine
