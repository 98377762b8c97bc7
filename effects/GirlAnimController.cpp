#include "effects/GirlAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

GirlAnimController::GirlAnimController() {
  // Animation events at the end of her clips.
  expose("Finished", &GirlAnimController::Finished);
  expose("LevelFinished", &GirlAnimController::LevelFinished);
}

GirlAnimController* GirlAnimController::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<GirlAnimController>();
  return instance_.get();
}

void GirlAnimController::start() {
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
}

void GirlAnimController::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void GirlAnimController::setAnimCount(GirlStates state) {
  currentState = state;
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
  if (engine::Animator* a = currentAnimator.get()) a->setInteger("AnimCount", static_cast<int>(state));
}

// Her voices belong to the character sound list, which this scene does not have yet; the wrong move has none.
void GirlAnimController::PlayAnim(GirlStates state) { setAnimCount(state); }

void GirlAnimController::Finished() {
  const int r = engine::Random::range(0, 4);
  setAnimCount(r == 3 && currentState != GirlStates::IdleTwo ? GirlStates::IdleTwo : GirlStates::IdleNorm);
}
