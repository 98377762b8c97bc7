#pragma once
// The economy's bookkeeping: preference keys of progress and the first-run values. For now what the level
// loader needs; coins and boosters are built on this class.
#include <string>

#include "engine/core/Component.h"

class StoreManager : public engine::Component {
 public:
  static inline const std::string levelsUnlockedStr = "levelsUnlock_87";
  static inline const std::string levelsUnlockedDaillyChallenge = "levelsUnlockDaillyChallenge";
  static inline const std::string BEST_SCORES = "HighScore";
  // The cached level document in the data folder.
  static std::string APP_PERSISTENT_PATH();
  // First-run progress: level 1 and challenge 1 unlocked, a zero best score per level.
  static void SetPrefs();
};
