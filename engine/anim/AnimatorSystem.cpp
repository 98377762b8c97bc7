/*
 * Steps the animators that Animator::awake() added, each with the delta time it asks for; dead
 * references are dropped after the loop, so indexes stay valid while events run.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::onFrame() {
  // Animators woken by an animation event join next frame.
  const size_t n = animators_.size();
  // Indexed, not iterated: an event may add animators and reallocate the vector.
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->advance((a->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * a->speed);
  }
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

size_t AnimatorSystem::count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace engine
