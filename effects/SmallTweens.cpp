/*
 * Drives small endless or click-triggered animations on the object each component sits on. The
 * swings are pairs of methods that start a tween and then schedule each other by name, so the
 * exposed names must match the strings given to invoke. Scale and height swings start on enabling
 * and are torn down on disabling, with a flag that ends the chain. The press effects instead
 * restart from a fixed scale on every press, so quick repeats do not add up.
 */
#include "effects/SmallTweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

using engine::TweenEngine;
using engine::Vector3;

scaleInOutAnim::scaleInOutAnim() {
  expose("scalePositiveDirection", &scaleInOutAnim::scalePositiveDirection);
  expose("scaleNegativeDirection", &scaleInOutAnim::scaleNegativeDirection);
}

void scaleInOutAnim::onEnable() {
  canScale = true;
  // The base that both steps aim from; taking it once per enabling keeps the swing from drifting
  // as it repeats.
  defaultScale = transform()->localScale();
  invoke("scalePositiveDirection", 1);
}

void scaleInOutAnim::onDisable() {
  canScale = false;
  // Either step may be the one pending, so both are cancelled; one left over would start a new
  // tween on the disabled object.
  cancelInvoke("scalePositiveDirection");
  cancelInvoke("scaleNegativeDirection");
  TweenEngine::stop(gameObject());
}

void scaleInOutAnim::scalePositiveDirection() {
  if (!canScale) return;
  // The z target of 0 has no effect because setAxes leaves z out. With base 1 and xDiff 0.1, x
  // runs to 1.1.
  TweenEngine::scale(gameObject(), {defaultScale.x + xDiff, defaultScale.y + yDiff, 0}, timeValue)
      .setAxes(true, true, false).setEase(engine::Ease::Linear);
  invoke("scaleNegativeDirection", timeValue);
}

void scaleInOutAnim::scaleNegativeDirection() {
  if (!canScale) return;
  TweenEngine::scale(gameObject(), defaultScale, timeValue).setAxes(true, true, false).setEase(engine::Ease::Linear);
  // The extra delay is a rest at base scale only, so a full cycle takes 2 * timeValue +
  // delayScaleInOutAnim.
  invoke("scalePositiveDirection", timeValue + delayScaleInOutAnim);
}

moveUpDownAnim::moveUpDownAnim() {
  expose("moveUp", &moveUpDownAnim::moveUp);
  expose("moveDown", &moveUpDownAnim::moveDown);
}

void moveUpDownAnim::onEnable() {
  canRotate = true;
  defaultPosy = transform()->localPosition().y;
  invoke("moveUp", 1);
}

void moveUpDownAnim::onDisable() {
  canRotate = false;
  cancelInvoke("moveUp");
  cancelInvoke("moveDown");
  TweenEngine::stop(gameObject());
}

void moveUpDownAnim::moveUp() {
  if (!canRotate) return;
  invoke("moveDown", timeValue);
  // Targets are measured from the stored height, not the current one. The first rise covers
  // moveDiff and later strokes 2 * moveDiff in the same time, so the first is half as fast.
  TweenEngine::moveLocalY(gameObject(), defaultPosy + moveDiff, timeValue).setEase(engine::Ease::Linear);
}

void moveUpDownAnim::moveDown() {
  if (!canRotate) return;
  invoke("moveUp", timeValue);
  TweenEngine::moveLocalY(gameObject(), defaultPosy - moveDiff, timeValue).setEase(engine::Ease::Linear);
}

rotateSwing::rotateSwing() {
  expose("rotatePositiveDirection", &rotateSwing::rotatePositiveDirection);
  expose("rotateNegativeDirection", &rotateSwing::rotateNegativeDirection);
}

void rotateSwing::start() {
  if (!randomStart_) {
    rotatePositiveDirection();
    return;
  }
  // Neighbours set up alike drift apart.
  const float startDelay = engine::Random::range(1.0f, 1.5f);
  // Changes the period for good: a timeValue of 1 becomes something from 1 to 1.3, so neighbours
  // keep drifting even after their different starts.
  timeValue = engine::Random::range(timeValue, timeValue + 0.3f);
  invoke("rotatePositiveDirection", startDelay);
}

void rotateSwing::swing(float to, const char* next) {
  // A false here ends the chain, since the next step is not scheduled; raising the flag later does
  // not restart it by itself.
  if (!running()) return;
  // The world angle reads back in 0..360 (-8 as 352) and tweens run from number to number: aim at the
  // turn of `to` nearest the current angle, so the swing is never a turn the long way round.
  const float from = transform()->eulerAngles().z;
  // From 352 to 8 the difference is -344, which becomes 16, so the tween aims at 368 rather than
  // turning back through 344 degrees. From 8 to -8 it is already -16 and stays.
  float step = std::fmod(to - from, 360.0f);
  if (step > 180) step -= 360;
  if (step < -180) step += 360;
  TweenEngine::rotate(gameObject(), {0, 0, from + step}, timeValue).setAxes(false, false, true).setEase(engine::Ease::Linear);
  invoke(next, timeValue);
}

void rotateSwing::rotatePositiveDirection() { swing(angle, "rotateNegativeDirection"); }
void rotateSwing::rotateNegativeDirection() { swing(-angle, "rotatePositiveDirection"); }

punchScale::punchScale() { expose("punchIt", &punchScale::punchIt); }

void punchScale::punchIt() {
  TweenEngine::punchScale(gameObject(), {0, 0.2f, 0}, timeValue).setEase(engine::Ease::OutElastic);
  // Counted from the start of the punch: with the defaults, one punch of 1 s every 9 s.
  invoke("punchIt", 3 * delayTime);
}

void rotateitt::update() {
  Vector3 e = transform()->localEulerAngles();
  // The step is 2 degrees per update call, not per second, so the turning speed follows the frame
  // rate: 60 updates a second make a full turn in 3 s.
  e.z -= 2;
  transform()->setLocalEulerAngles(e);
}

void buttonclickAnim::btnClickAnimation(engine::GameObject* btnObj) {
  if (!btnObj) return;
  TweenEngine::stop(btnObj);
  // A punch stopped halfway leaves the scale distorted, and the next would build on that. Buttons
  // passed here must therefore rest at scale 1.
  btnObj->transform()->setLocalScale({1, 1, 1});
  TweenEngine::punchScale(btnObj, {-0.25f, 0.25f, 0}, 1.2f).setEase(engine::Ease::OutElastic);
}

mouseDownEffect::mouseDownEffect() {
  expose("onCompleteTween", &mouseDownEffect::onCompleteTween);
  expose("onCompleteTween2", &mouseDownEffect::onCompleteTween2);
  expose("Checkforjellyeffect", &mouseDownEffect::Checkforjellyeffect);
}

void mouseDownEffect::awake() {
  // A zero scale means none was set; kept, it would make the first press shrink the object to
  // nothing.
  if (defaultScale == Vector3{}) defaultScale = {1, 1, 1};
}

void mouseDownEffect::onMouseDown() {
  engine::log::info("---- mouseDown ::");
  TweenEngine::stop(gameObject());
  onCompleteTween();
}

void mouseDownEffect::onMouseUp() {
  engine::log::info("---- mouseUp ::");
  TweenEngine::stop(gameObject());
  onCompleteTween2();
}

void mouseDownEffect::onCompleteTween() {
  engine::log::info("--- onCompleteTween");
  transform()->setLocalScale(defaultScale);
  TweenEngine::punchScale(gameObject(), {0.2f, 0.2f, 0}, 1).setEase(engine::Ease::Linear);
}

void mouseDownEffect::onCompleteTween2() {
  engine::log::info("--- onCompleteTween 22222");
  transform()->setLocalScale(defaultScale);
  // The callback puts the exact base scale back once the punch has ended.
  TweenEngine::punchScale(gameObject(), {0.2f, 0.2f, 0}, 1)
      .setEase(engine::Ease::OutBack)
      .setOnComplete(gameObject(), "Checkforjellyeffect");
}

void mouseDownEffect::Checkforjellyeffect() { transform()->setLocalScale(defaultScale); }
