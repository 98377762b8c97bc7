#pragma once
// A label that shows the name of its parent object (a level button's number).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextMesh;
}

class levelno : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> tt;
  void start() override;
};
