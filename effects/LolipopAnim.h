#pragma once
// The lollipop hammer of the in-level booster: pops, flies to the chosen cell spinning its hammer, strikes
// and goes home. No effect on the board.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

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

  // Hooks the booster strip and buttons call; they change nothing.
  void ShowInBoard() {}
  void ShowOutBoard() {}

  void start() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<LolipopAnim> instance_;
};

// The hammer of the lollipop: "animState" 0 plays its hit clip, -1 rests. The clip's events call
// resetAnimValues and resetLolypop.
class hammerAnim : public engine::Component {
 public:
  static hammerAnim* Instance();

  engine::Ref<engine::Animator> currentAnimator;

  hammerAnim();
  void catchAnim();
  void resetAnimValues();
  void resetLolypop();

  void start() override;
  void onDestroy() override;

 private:
  engine::Animator* animator();
  static inline engine::Ref<hammerAnim> instance_;
};

// The chaco-grid booster's grid: jumps to a place, wobbles, jumps back.
class ChacoGridAnim : public engine::Component {
 public:
  static ChacoGridAnim* Instance();

  engine::Ref<engine::GameObject> Grid;
  engine::Vector3 OutPosition;

  ChacoGridAnim();
  void PlayAnim(engine::Vector3 pos);
  engine::Routine PlayAnim();
  void ShowInBoard() {}
  void ShowOutBoard() {}

  void start() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<ChacoGridAnim> instance_;
};
