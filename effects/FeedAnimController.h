#pragma once
// The feeding character of the animal-rescue board, driven by its animator integer "animState".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class FeedAnimController : public engine::Component {
 public:
  // Found on first use; null when the scene has none.
  static FeedAnimController* Instance();

  engine::Ref<engine::Animator> currentAnimator;

  FeedAnimController();

  void hitAnim() { setState(1); }
  void sadAnim() { setState(2); }
  void deadAnim() { setState(3); }
  void Finished() { setState(0); }
  void resetAnimValues() { setState(-1); }

  void start() override;
  void onDestroy() override;

 private:
  void setState(int value);
  static inline engine::Ref<FeedAnimController> instance_;
};
