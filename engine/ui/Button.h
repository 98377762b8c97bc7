#pragma once
// A UI button: onClick runs when a press is released over the same button while it is interactable.
#include "engine/input/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Callbacks<> onClick;

  // Clicks the button as a tap would (nothing when not interactable).
  void press();
  void onPointerClick(const PointerEvent&) override { press(); }
};

}  // namespace engine
