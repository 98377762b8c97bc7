#pragma once
// The level-start popup. For now the reset of the level record before a level loads and the code lists
// of the board about to be played; the popup itself is built on this class.
#include "board/BoardCodes.h"
#include "engine/core/Component.h"

class TargetPopup : public engine::Component {
 public:
  static inline SharedBoardCodes PregameValues;
  // Brings the level record to its level-start values, then resets the loader's counters.
  static void Resettarget();
};
