#pragma once
// The board manager of one board. For now the statics of the level being played; the grid, loops and
// swaps are built on this class.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> mee;
  static inline bool gamePaused = false;
  static inline float score = 0;
  static inline long scoreToShow = 0;
  static inline int moves = 0;
  static inline bool starOne = true;
  static inline bool starTwo = true;
  static inline bool starThree = true;
  static inline bool PlayerMadeAMoveCheck = false;
};
