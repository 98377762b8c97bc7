/*
 * Bobs a goal icon through a chain of delayed calls, where each bob schedules the next until
 * canAnim or a disabled component breaks it.
 */
#include "goals/targetAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

targetAnim::targetAnim() { expose("bob", &targetAnim::bob); }

void targetAnim::start() {
  defaultPosy = transform()->localPosition().y;
  canAnim = true;
  invoke("bob", bobPause);
}

void targetAnim::bob() {
  // A disabled component stays still for good.
  if (!canAnim || !enabled()) return;
  engine::TweenEngine::moveLocalY(gameObject(), defaultPosy + bobHeight, bobTime)
      .setEase(engine::Ease::InOutSine)
      .setLoop(engine::LoopType::PingPong, 1);
  // By default 2 * 0.6 + 1.5 = 2.7 s, counted from the bob's start.
  invoke("bob", 2 * bobTime + bobPause);
}

void targetAnim::stopAnimation() {
  canAnim = false;
  cancelInvoke("bob");
  engine::TweenEngine::stop(gameObject());
}

void targetAnim::startAnimation() {
  canAnim = true;
  // A bob still pending is kept, as a second chain would double the bobs.
  if (!isInvoking("bob")) invoke("bob", bobPause);
}
