#pragma once
// The goal character of a colour slot, driven by its animator integer "animState" (-1 reset, 0 idle,
// 1 eating, 2 happy, 3 sad).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class targetCharAnim : public engine::Component {
 public:
  targetCharAnim();

  engine::Ref<engine::Animator> currentAnimator;
  // The next sad request is honoured.
  bool showSad = false;

  // Eats, and a pending sad animation is cancelled.
  void showEating();
  void showHappy();
  // Sad when allowed; back to idle 2 s later either way.
  void showSadAnim();
  void Finished();
  void resetAnimValues() { setState(-1); }

 private:
  void setState(int value);
};
