#pragma once
// Idle loops of buttons and character parts: one kind of two-way move (or a punch, or a pop) on one object,
// repeated after a pause that may be drawn at random, or played once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

enum class AnimType { ZOOMINOUT, UPDOWN, LEFTRIGHT, BOUNCE, ROTATE, LEFTRIGHTORUPDOWN, POPUPEFFECT };

class ButtonAnims : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TargetObj;  // empty: this object
  AnimType TargetAnim = AnimType::ZOOMINOUT;
  bool RotateEulerAngles = false;
  float TargetTime = 1;
  float WaitTimeToLoop = 0;
  float Amount = 0.1f;
  float defaultWaitTime = 0.3f;
  bool IsDefault = false;
  bool SingleShot = false;
  bool LoopAtRandom = false;

  ButtonAnims();

  // One loop after `waitTime`, which schedules the next. Runs as a routine of `host` (this component when null).
  void StartAnim(float waitTime, engine::Component* host = nullptr);
  void StopAnim();

  void awake() override;

  bool stopPending() const { return shouldStopAnim_; }
  // The pause before the next loop (random when LoopAtRandom).
  float pause() const;

 private:
  engine::Routine loop(float waitTime);
  engine::Routine upDown();
  engine::Routine leftRight();
  void scheduleNext(float after);
  engine::GameObject* target() const;

  engine::Vector3 scaleOfObj_{};
  bool shouldStopAnim_ = false;
  float rotateZ_ = 0;
  float posY_ = 0;
};

// Starts and stops the ButtonAnims of every part of one character together.
class ButtonAnimsGroup : public engine::Component {
 public:
  std::vector<ButtonAnims*> CharacterParts;
  void StartAnimation();
  void StopAnimation();
  void start() override { collect(); }

 protected:
  void collect();
  bool recollectOnStart_ = false;
};

// The character of the older level-complete page.
class CharacterLevelComplete : public ButtonAnimsGroup {
 public:
  CharacterLevelComplete() { recollectOnStart_ = true; }
  static CharacterLevelComplete* Instance();
  void onDestroy() override;

 private:
  static inline engine::Ref<CharacterLevelComplete> instance_;
};

class LevelCompleteCharacterAnim : public ButtonAnimsGroup {
 public:
  static LevelCompleteCharacterAnim* Instance();
  void onDestroy() override;

 private:
  static inline engine::Ref<LevelCompleteCharacterAnim> instance_;
};
