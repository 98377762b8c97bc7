#pragma once
// The loading spinner: a persistent object whose wheel turns and fades in while a scene loads. The
// configuration object asks for it ("showme") when a level or the map starts loading and sends "hideme"
// whenever a scene has loaded.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class AsyncLoader : public engine::Component {
 public:
  static constexpr float kTurns = 7;
  static constexpr float kTurnSeconds = 5;
  static constexpr float kFadeSeconds = 1;

  // The wheel picture (a UI image or a sprite), hidden until shown.
  engine::Ref<engine::GameObject> wheel;

  AsyncLoader();
  void awake() override;
  void showme();
  void hideme();
};
