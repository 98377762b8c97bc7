#pragma once
// The full-screen fade overlay that lives across scenes, hidden when made. Scene scripts hide it as their
// scene starts; the older screens show it before they load a scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FadeImage : public engine::Component {
 public:
  static inline engine::Ref<FadeImage> Instance;

  // The overlay kept from an earlier scene, or a new persistent one made from nothing: a scene that
  // holds the overlay asks here, so entering it again never makes a second one.
  static FadeImage* ensure();
  void SetFade(bool shown);

  void awake() override;
  void onDestroy() override;
};
