#pragma once
// Base of the UI controls the player presses (buttons, toggles, sliders): the interactable switch and
// the pressed state the front-end may draw.
#include "engine/input/PointerHandler.h"

namespace engine {

class Selectable : public PointerHandler {
 public:
  bool interactable = true;

  // interactable, enabled on an active object, and every CanvasGroup above it allows interaction.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }

  bool handlesPress() const override { return true; }
  void onPointerDown(const PointerEvent&) override { pressed_ = true; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }
  void onDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
