/*
 * Sets the girl's animator state and plays the voice that goes with it. PlayAnim is the way in
 * from outside; the clips' end events call Finished, which picks the next idle without a sound.
 */
#include "effects/GirlAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "shell/services/AudioClipManager.h"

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
  // Kept even when there is no animator, because Finished reads it to choose the next idle.
  currentState = state;
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
  if (engine::Animator* a = currentAnimator.get()) a->setInteger("AnimCount", static_cast<int>(state));
}

int GirlAnimController::voiceOf(GirlStates state) {
  switch (state) {
    case GirlStates::Happy:
      // In the level she is voiced half of the time only.
      if (engine::SceneManager::activeSceneName() == "InGame" && engine::Random::range(0, 10) > 4) return -1;
      // Draws 0 to 4 get here in the level; in other scenes the name test fails first and nothing
      // is drawn.
      return 0;
    case GirlStates::Cheerup: return 0;
    case GirlStates::Sad: return 2;
    case GirlStates::Win: return 1;
    default: return -1;
  }
}

void GirlAnimController::PlayAnim(GirlStates state) {
  setAnimCount(state);
  const int voice = voiceOf(state);
  // States without a voice, such as WrongMove and Hint, still change the animation above.
  if (voice < 0) return;
  if (AudioClipManager* sound = AudioClipManager::Instance()) sound->PlayCharacterSound(voice);
}

void GirlAnimController::Finished() {
  // Draws 0 to 3: only a 3 asks for IdleTwo, about one time in four.
  const int r = engine::Random::range(0, 4);
  setAnimCount(r == 3 && currentState != GirlStates::IdleTwo ? GirlStates::IdleTwo : GirlStates::IdleNorm);
}
