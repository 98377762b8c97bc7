#pragma once
// Input in the engines' style, on the current engine's InputSystem. The front-end (or a test) pushes
// pointer and key events; game code polls during the frame after. Screen points are pixels, origin at
// the bottom left. Only button 0 (the one pointer) exists.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
 public:
  static void pushPointerDown(Vector2 screen);
  static void pushPointerMove(Vector2 screen);
  static void pushPointerUp(Vector2 screen);
  // A key pressed and let go again; getKeyDown sees it during the next frame.
  static void pushKey(KeyCode key);
  static void pushKeyDown(KeyCode key);
  static void pushKeyUp(KeyCode key);
  // Text the keyboard typed (UTF-8); inputString holds it during the next frame.
  static void pushText(const std::string& text);
  static std::string inputString();

  // Pressed during this frame, held now, released during this frame.
  static bool getMouseButtonDown(int button);
  static bool getMouseButton(int button);
  static bool getMouseButtonUp(int button);
  static Vector3 mousePosition();
  static bool getKeyDown(KeyCode key);
  static bool getKey(KeyCode key);
  static bool getKeyUp(KeyCode key);
  // The device's acceleration (in g, x to the right of the screen). The desktop window has no tilt sensor,
  // so it stays zero there unless something sets it.
  static Vector3 acceleration();
  static void setAcceleration(Vector3 acceleration);
  // A UI element is under the pointer, or the current press belongs to the UI.
  static bool isPointerOverUI();
  // Whether the device takes more than one touch at a time. The desktop has one pointer either way; the
  // switch is kept so a screen that turns it off can turn it back on.
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool on);
};

}  // namespace engine
