#pragma once
// Play-time gifts. For now the schedule text the configuration sets.
#include <string>

#include "engine/core/Component.h"

class PlayTimeGift : public engine::Component {
 public:
  static inline std::string totalGiftsString;
};
