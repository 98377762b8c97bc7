#pragma once
// One pointer over the world's 2D colliders, with the mouse-event semantics of the mobile engines
// (touch: no hover while nothing is pressed):
//   press   - the topmost collider's object gets onMouseEnter, then onMouseDown; it is the pressed one.
//   move    - when the object under the pointer changes, the old one gets onMouseExit and the new one
//             onMouseEnter; then the pressed one gets onMouseDrag.
//   release - the pressed one gets onMouseUp, then onMouseUpAsButton when the pointer is over it;
//             then the object under the pointer gets onMouseExit.
// Topmost means nearest the camera (smallest world z); among equal z the later made wins.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

class ColliderPointer {
 public:
  void press(Vector2 screen);
  void move(Vector2 screen);
  void release(Vector2 screen);

  // The object of the topmost collider under a screen point, through the main camera; null when none.
  static GameObject* hitAt(Vector2 screen);
  // The same through a given camera (a popup's own camera); null when none or no camera.
  static GameObject* hitAt(Vector2 screen, const Camera* cam);

 private:
  using Hook = void (Component::*)();
  // Calls the hook on every enabled component of a live, active object.
  static void send(const Ref<GameObject>& target, Hook hook);
  void hoverTo(GameObject* hit);

  Ref<GameObject> pressed_;
  Ref<GameObject> over_;
};

}  // namespace engine
