#pragma once
// The opening sequence of the older level panel: its two boards slide in, the three booster slots, play and
// the other buttons pop in one after another.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class TargetPage : public engine::Component {
 public:
  static inline engine::Ref<TargetPage> obj;
  static constexpr float kAwayX = -10;
  static constexpr float kBoard2Y = 3.2f;
  static constexpr float kBoard2RestY = -0.87f;

  engine::Ref<engine::GameObject> Board1, Board2;
  engine::Ref<engine::GameObject> ColorBomb, Hpower, Vpower;  // slots 1, 2, 3
  engine::Ref<engine::GameObject> PlayBtn, FbBtn, InviteBtn, TrClose, Cake;
  float scalval = 1.3f;

  void awake() override;
  void onDestroy() override;
  void startPageAnimation();
  void HidePageAnimation();
};
