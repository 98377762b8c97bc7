#pragma once
// The in-level booster packs. For now the free-swap flag that the level-start reset clears.
#include <vector>

#include "engine/core/Component.h"

class ExtraPack : public engine::Component {
 public:
  static inline bool Switchfreely = false;
  static inline std::vector<int> powerPacks = std::vector<int>(8, 0);
};
