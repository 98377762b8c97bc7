#pragma once
// The start-up hop: 0.3 s after its scene starts it loads the newer menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Wait : public engine::Component {
 public:
  static inline std::string NextScene = "MainMenu";
  void start() override;

 private:
  engine::Routine hop();
};
