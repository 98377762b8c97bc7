#pragma once
// The in-level girl character: one animator integer "AnimCount" carries her state; some states speak.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

enum class GirlStates : int { IdleNorm = 0, IdleTwo, Happy, Cheerup, Sad, Win, WrongMove, IdleHelp, Hint };

class GirlAnimController : public engine::Component {
 public:
  // Found on first use; null in scenes without her.
  static GirlAnimController* Instance();

  engine::Ref<engine::Animator> currentAnimator;
  GirlStates currentState = GirlStates::IdleNorm;

  GirlAnimController();

  // Sets her state and says its line: Happy 0 (half of the time in the level), Cheerup 0, Sad 2, Win 1.
  void PlayAnim(GirlStates state);
  // The voice a state plays (-1: none); draws the level's coin toss for Happy.
  static int voiceOf(GirlStates state);
  // End of a clip: back to an idle loop, now and then the second one, never that one twice in a row.
  void Finished();
  void LevelFinished() { Finished(); }

  void start() override;
  void onDestroy() override;

 private:
  void setAnimCount(GirlStates state);
  static inline engine::Ref<GirlAnimController> instance_;
};

// Components the character's scene objects may carry; they do nothing.
class Show : public engine::Component {};
class CurvedPath : public engine::Component {};
