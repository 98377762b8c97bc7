#pragma once
// An orthographic camera looking along +z from its transform's position. Screen points are pixels with
// the origin at the bottom left; world units per pixel follow from orthographicSize and Screen::height.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
  };
  // Half the view height in world units.
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Cameras draw in ascending depth; a later one draws over an earlier one.
  float depth = 0;
  // The part of the screen the camera draws into, normalised: (0, 0) bottom left, (1, 1) the whole screen.
  // It may reach past the screen; what falls off it is cut. orthographicSize is half the rect's height.
  Rect rect;

  // Width over height of the screen.
  static float aspect();
  // A screen point (pixels, z = distance in front of the camera) in the world, and back.
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 worldToScreenPoint(Vector3 world) const;
  // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right of the camera's rect.
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 worldToViewportPoint(Vector3 world) const;

  // rect in screen pixels (origin bottom left).
  Rect pixelRect() const;

  // The first active, enabled camera tagged "MainCamera", else the first active, enabled camera; null when none.
  static Camera* main();
  // Every active, enabled camera in drawing order (ascending depth, then creation order).
  static std::vector<Camera*> allCameras();

 private:
  // World units per screen pixel.
  float unitsPerPixel() const;
};

}  // namespace engine
