#pragma once
// The in-level boy: one animator integer "AnimCount" carries his state. The end of a won level makes him
// dance; his clips call Finished at their end to go back to an idle loop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

// Values of "AnimCount"; some states share a value and 7 has no name.
enum class BoyStates : int {
  Idle = 0,
  IdleListening = 1,
  Happy = 3,
  HappyMore = 3,
  Cheerup = 0,
  Dancing = 4,
  Sad = 5,
  Win = 6,
  CakeCrush = 8,
  Hint = 2,
};

class BoyAnimController : public engine::Component {
 public:
  // Found on first use and kept; null in scenes without him.
  static BoyAnimController* Instance();

  engine::Ref<engine::Animator> currentAnimator;

  BoyAnimController();

  // Sets "AnimCount" to the state; an animator without that parameter plays the state of that name.
  void PlayAnim(BoyStates state);
  // The clip name of a value ("Dancing" for 4), "" for a value without one.
  static const char* stateName(int value);
  // End of a clip: Idle or IdleListening, equal chances.
  void Finished();
  void LevelFinished() { Finished(); }
  void resetAnimValues();
  // The value last set (-1 after a reset).
  int animCount() const { return animCount_; }

  void start() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void setAnimCount(int value);
  int animCount_ = 0;
  static inline engine::Ref<BoyAnimController> instance_;
};
