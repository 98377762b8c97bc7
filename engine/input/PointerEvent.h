#pragma once
// What a UI pointer handler is told about the pointer; positions in screen pixels, origin bottom left.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  Vector2 position;
  // Where the press started.
  Vector2 pressPosition;
  // Movement since the previous pointer event.
  Vector2 delta;
};

}  // namespace engine
