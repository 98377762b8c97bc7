#pragma once
// The buy-more button beside the moves/time counter: a touch buys 5 moves or 15 seconds on the spot. It
// takes the touch from a world collider (onMouseDown) or as a UI element (a press on its hit area).
#include "engine/input/PointerHandler.h"

class AddMoves : public engine::PointerHandler {
 public:
  AddMoves();

  // Nothing while the level is over, paused or under a popup; else pauses and buys.
  void touched();

  void onMouseDown() override { touched(); }
  bool handlesPress() const override { return true; }
  void onPointerDown(const engine::PointerEvent&) override { touched(); }
};
