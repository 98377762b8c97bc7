#pragma once
// Advances every active and enabled animator once a frame, in the order they woke.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AnimatorSystem : public System {
 public:
  static constexpr Phase phase = Phase::Animators;

  void add(Animator* animator) { animators_.emplace_back(animator); }
  void onFrame() override;
  // Live animators the system advances (active or not).
  size_t count() const;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
