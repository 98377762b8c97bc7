#pragma once
// The touch component of a piece visual. For now the cell it names and the timer-bomb counter it carries;
// dragging, swapping and taps come with the swap input.
#include <array>

#include "engine/core/Component.h"

class PieceTracker : public engine::Component {
 public:
  // The cell of the piece, [x, y].
  std::array<int, 2> arrayRef{};
  // A timer bomb's number; -100 until set.
  int Counter = -100;
  bool isStabilized = false;

  static inline bool isBeingDragged = false;
  static inline bool EnemyMove = false;
};
