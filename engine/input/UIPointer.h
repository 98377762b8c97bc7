#pragma once
// One pointer over the UI. A press that hits a UI element belongs to the UI until release: the pressed
// handler gets down and up, and a click when released over it; the drag handler gets begin (after the
// drag threshold, or at once when it asks), drag and end.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class UIPointer {
 public:
  // Pixels a press must travel before it becomes a drag.
  float dragThreshold = 10;

  // True when the press hit the UI; it is then this pointer's until release.
  bool press(Vector2 screen);
  void move(Vector2 screen);
  void release(Vector2 screen);
  bool pressing() const { return pressing_; }

  // The first active, enabled handler of presses (or of drags) on the object or above it.
  static PointerHandler* handlerAbove(GameObject* hit, bool drags);

 private:
  PointerEvent event(Vector2 screen);
  void beginDrag(const PointerEvent& e);
  // The handler still exists and takes part.
  static PointerHandler* live(const Ref<PointerHandler>& h);

  bool pressing_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_, last_;
  Ref<PointerHandler> pressed_;
  Ref<PointerHandler> dragged_;
};

}  // namespace engine
