#pragma once
// The help for new players. For now the number of the tutorial step being shown.
#include "engine/core/Component.h"

class NewUserHelp : public engine::Component {
 public:
  static inline int CurrenthelpNumber = 0;
};
