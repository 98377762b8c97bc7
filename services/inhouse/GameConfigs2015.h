#pragma once
// Shared statics and events of the maker's configuration library.
#include "engine/core/Event.h"

class GameConfigs2015 {
 public:
  static inline int TotalLevels = 0;
  // Raised while the configuration is parsed when it announces a level-data version other than the stored one.
  static inline engine::Event<> UpdateXMLEvent;
};
