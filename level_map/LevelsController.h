#pragma once
// The level map. For now the level totals and the challenge flag that the level loader reads and writes.
#include "engine/core/Component.h"

class LevelsController : public engine::Component {
 public:
  static inline int TotalLevels = 0;
  static inline int TotalChallengeLevels = 0;
  static inline bool IsChallengeMode = false;
};
