#pragma once
// A UI component that takes the pointer. The input system finds handlers by walking up from the UI
// element hit by a press: the first that handles presses gets down, up and click; the first that
// handles drags gets begin, drag and end. A drag that starts on another handler than the pressed one
// takes the press away from it (no click), so a button inside a scroll view does not fire when the
// list is dragged.
#include "engine/core/Component.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class PointerHandler : public Component {
 public:
  virtual bool handlesPress() const { return false; }
  virtual bool handlesDrag() const { return false; }
  // A drag that starts on the first move instead of after the drag threshold.
  virtual bool dragsImmediately() const { return false; }

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Released over the same handler it was pressed on.
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
