#pragma once
// Two background pets take turns: one clip, a 4 s rest, a sound and the other pet's clip. Bgindex is the
// background theme index the board's border reads; play never changes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class PetAnimation : public engine::Component {
 public:
  static inline int Bgindex = 0;
  static inline engine::Ref<PetAnimation> obj;
  engine::Ref<engine::Animator> Pet_One;
  engine::Ref<engine::Animator> Pet_Two;
  std::vector<engine::Ref<engine::GameObject>> Bgs;

  PetAnimation();
  void start() override;
  void HidePet();
  void ShowPetAnim();
};

// On each pet: the end of its clip hands the turn to the other pet.
class AfterAnimation : public engine::Component {
 public:
  // The pet whose turn is next; kept for the whole run of the app.
  static inline int num = 1;
  AfterAnimation();
  void AnimDone();
};
