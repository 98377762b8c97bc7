/*
 * Drives the feeding character by writing one animator integer through setState; the clips call
 * back into the exposed Finished and resetAnimValues to change it again.
 */
#include "effects/FeedAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

FeedAnimController::FeedAnimController() {
  // Animation events of the character's clips.
  expose("Finished", &FeedAnimController::Finished);
  expose("resetAnimValues", &FeedAnimController::resetAnimValues);
}

FeedAnimController* FeedAnimController::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<FeedAnimController>();
  return instance_.get();
}

void FeedAnimController::start() { currentAnimator = gameObject()->getComponent<engine::Animator>(); }

void FeedAnimController::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void FeedAnimController::setState(int value) {
  // Looked up here as well, since a state may be set before start has run; without an animator the
  // call does nothing.
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
  if (engine::Animator* a = currentAnimator.get()) a->setInteger("animState", value);
}
