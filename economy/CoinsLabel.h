#pragma once
// A label that shows the coins held and follows every change of them while it is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class CoinsLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // the object's own text when not set
  void show();
  void onEnable() override;
  void onDisable() override;
};
