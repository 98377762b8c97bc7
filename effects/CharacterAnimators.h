#pragma once
// Characters whose animator is driven by one named parameter: the dog, the mascot, the fox, the menu and
// result character, the boy of the main menu, the level-complete character and the level-map character.
// Their clips call the public methods below by name at their frames; the clips themselves are scene data.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

// The component's own animator, taken again when the reference is empty; null when the object has none.
engine::Animator* ownAnimator(engine::Component& c, engine::Ref<engine::Animator>& ref);

enum class DogStates : int { Idle01 = 0, Idle02 = 1, Idle03 = 2, Jump = 3 };

class DogAnimController : public engine::Component {
 public:
  static DogAnimController* Instance();
  engine::Ref<engine::Animator> currentAnimator;
  DogStates currentState = DogStates::Idle01;

  DogAnimController();
  void Finished();
  void PlayAnim(DogStates state);
  void start() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<DogAnimController> instance_;
};

// The mascot, "BrambleCount".
class BramblecharAnim : public engine::Component {
 public:
  static inline engine::Ref<BramblecharAnim> obj;
  engine::Ref<engine::Animator> anim;
  int no = 1;
  bool isFoxLevel = false;

  BramblecharAnim();
  void awake() override;
  void start() override { isFoxLevel = false; }

  void clipEnded() { set(0); }  // Clap, Watch, Hello, HintAnim, JumpAndClap, BalleBalle, HappyJump
  void MoonWalkEnded();
  void RandomAnim();
  void HintClip();
  void HelloClip() { set(8); }
  void MoonWalk();
  void JumpAndClap();

 private:
  void set(int value);
  void playStepSound();
};

// The fox: a new "fox_anim" value 8 s after it starts and every 10 s after, until StopAnimating.
class FoxAnimss : public engine::Component {
 public:
  static inline bool StopAnimating = false;
  static inline bool PlayHittingAnim = false;
  static inline engine::Ref<FoxAnimss> mee;
  int randomNumm = 0;

  FoxAnimss();
  void start() override;
  void changeAnim();

 private:
  void set(int value);
};

// The menu and result character: six boolean requests, a latch while a played clip runs, and counters that
// put a happy clip after every fourth idle.
class CharController : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  static inline engine::Ref<CharController> obj;
  static inline bool isplaying = false;
  int Count = 0;
  int Count2 = 0;

  CharController();
  void awake() override { obj = this; }
  void start() override;

  void playIdleAnim() { play("IdleAnim"); }
  void playIdleWatchAnim() { play("IdleWatchAnim"); }
  void playSadAnim() { play("SadAnim"); }
  void playJumpAnim() { play("JumpAnim"); }
  void playRotationAnim() { play("RotationAnim"); }
  void playHappyAnim() { play("HappyAnim"); }

  void IdleClipStart() { setFlag("IdleAnim", false); }
  void IdleWatchClipStart() { setFlag("IdleWatchAnim", false); }
  void SadClipStart() { setFlag("SadAnim", false); }
  void JumpClipStart() { setFlag("JumpAnim", false); }
  void RotateClipStart() { setFlag("RotationAnim", false); }
  void HappyClipStart() { setFlag("HappyAnim", false); }

  void IdleClipEnd();
  void IdleWatchClipEnd();
  void SadClipEnd();
  void JumpClipEnd();
  void RotateClipEnd();
  void HappyClipEnd();

 private:
  void play(const char* flag);
  void setFlag(const char* flag, bool value);
  void ended() { isplaying = false; }
};

// The boy of the main menu: falls in, then hops at the end of each of his clips.
class menuBoyAnimController : public engine::Component {
 public:
  engine::Ref<engine::Animator> currentAnimator;
  // Where he stands and where he hops to (world units of the menu scene).
  static constexpr engine::Vector3 kRest{-0.36f, -1.27f, 0};
  static constexpr engine::Vector3 kHop{0, -0.6f, 0};

  menuBoyAnimController();
  void start() override;
  void startCharAnim() { set(2); }
  void Finished();
  void resetAnimValues() { set(-1); }

 private:
  void set(int value);
};

class lvlCompleteCharAnimController : public engine::Component {
 public:
  engine::Ref<engine::Animator> currentAnimator;
  static inline engine::Ref<lvlCompleteCharAnimController> obj;

  lvlCompleteCharAnimController();
  void awake() override { obj = this; }
  void showIdle();
  void showHappy() { set(4); }
  void resetAnimValues() { set(-1); }

 private:
  void set(int value);
};

class lvlSelectionCharAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> currentAnimator;

  lvlSelectionCharAnim();
  void start() override;
  void showHappy() { set(2); }
  void Finished() { set(0); }
  void resetAnimValues() { set(-1); }

 private:
  void set(int value);
};

// The bar the menu character jumps on: a squash punch at the end of each jump.
class jumpbarAnimation : public engine::Component {
 public:
  engine::Vector3 initialScaleValue{1, 1, 1};
  static inline engine::Ref<jumpbarAnimation> jumpBarObj;

  void awake() override;
  engine::Routine jumpBarAnim(float waitTime);
};
