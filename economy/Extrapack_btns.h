#pragma once
// The in-level booster buttons. For now the armed booster's identifier.
#include <string>

#include "engine/core/Component.h"

class Extrapack_btns : public engine::Component {
 public:
  static inline std::string selectedPowerIs = "None";
};
