/*
 * Switches a goal character's mood through one animator integer, with showSad as a latch that
 * eating or happy closes and Finished reopens.
 */
#include "goals/targetCharAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace {
constexpr int kIdle = 0, kEating = 1, kHappy = 2, kSad = 3;
}

targetCharAnim::targetCharAnim() {
  // Animation events of the character's clips.
  expose("showHappy", &targetCharAnim::showHappy);
  expose("showSadAnim", &targetCharAnim::showSadAnim);
  expose("Finished", &targetCharAnim::Finished);
  expose("resetAnimValues", &targetCharAnim::resetAnimValues);
}

void targetCharAnim::setState(int value) {
  // Looked up on first use; without an animator the request is dropped.
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
  if (engine::Animator* a = currentAnimator.get()) a->setInteger("animState", value);
}

void targetCharAnim::showEating() {
  showSad = false;
  cancelInvoke("showSadAnim");
  setState(kEating);
}

void targetCharAnim::showHappy() {
  showSad = false;
  cancelInvoke("showSadAnim");
  setState(kHappy);
}

// While the latch is closed, a request changes no mood but still schedules Finished, so one made
// after that shows sad.
void targetCharAnim::showSadAnim() {
  if (showSad) setState(kSad);
  invoke("Finished", 2);
}

void targetCharAnim::Finished() {
  showSad = true;
  setState(kIdle);
}
