#pragma once
// A loading wheel: turns 3 degrees clockwise a frame, fades its background in and cycles the dots of
// "Loading." (one to three).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class loadRotater : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::TextMesh> loadingTxt;
  // The word before the dots (the language table's "loading" where there is one).
  std::string word = "Loading";

  loadRotater();
  void loadingprogress();

  void start() override;
  void update() override;
};
