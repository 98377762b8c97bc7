/*
 * Every request and clip event ends in setAnimCount, which remembers the value and hands it to the
 * animator, as a parameter or, where the animator has no such parameter, as a state played by
 * name. A finished clip comes back through the exposed methods and draws the next idle.
 */
#include "effects/BoyAnimController.h"

#include <iterator>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

BoyAnimController::BoyAnimController() {
  // Animation events at the end of his clips.
  expose("Finished", &BoyAnimController::Finished);
  expose("LevelFinished", &BoyAnimController::LevelFinished);
  expose("resetAnimValues", &BoyAnimController::resetAnimValues);
}

BoyAnimController* BoyAnimController::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<BoyAnimController>();
  return instance_.get();
}

void BoyAnimController::start() {
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
}

void BoyAnimController::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

// The value is the index, so the empty entry at 7 keeps CakeCrush at 8. Values outside the table,
// such as -1 or 9, give "".
const char* BoyAnimController::stateName(int value) {
  static constexpr const char* kNames[] = {"Idle", "IdleListening", "Hint", "Happy", "Dancing",
                                           "Sad",  "Win",           "",     "CakeCrush"};
  return value >= 0 && value < static_cast<int>(std::size(kNames)) ? kNames[value] : "";
}

void BoyAnimController::setAnimCount(int value) {
  animCount_ = value;
  // PlayAnim may come before start(), so the animator is looked up here too.
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
  engine::Animator* a = currentAnimator.get();
  if (!a) return;
  if (a->hasParameter("AnimCount")) {
    a->setInteger("AnimCount", value);
    return;
  }
  // A reset (-1) has no name, so on this path the playing state is left alone.
  const std::string name = stateName(value);
  if (!name.empty() && a->hasState(name)) a->play(name);
}

void BoyAnimController::PlayAnim(BoyStates state) { setAnimCount(static_cast<int>(state)); }

void BoyAnimController::Finished() {
  setAnimCount(engine::Random::range(0, 2) == 0 ? static_cast<int>(BoyStates::Idle)
                                                : static_cast<int>(BoyStates::IdleListening));
}

void BoyAnimController::resetAnimValues() { setAnimCount(-1); }

void BoyAnimController::resetStatics() { instance_ = nullptr; }
