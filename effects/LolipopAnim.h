#pragma once
// The lollipop hammer of the in-level booster: pops, flies to the chosen cell spinning its hammer, strikes
// and goes home. No effect on the board.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class LolipopAnim : public engine::Component {
 public:
  // True while the lollipop's panel click probes a panel: splash hooks only answer, change nothing.
  static inline bool LolyPopInActive = false;

  // The first in the scene, kept after the first lookup; null when the scene has none.
  static LolipopAnim* Instance();

  // The hammer part (its parent is the pivot the flight resets); it carries the strike animator.
  engine::Ref<engine::GameObject> Hammer;
  engine::Vector3 OutPosition;

  LolipopAnim();

  // Flies to 0.3 below pos, spins and strikes.
  void PlayAnim(engine::Vector3 pos);
  engine::Routine PlayLollyPopAnim(engine::Vector3 pos);
  engine::Routine resetLollyPop();

  void start() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<LolipopAnim> instance_;
};
