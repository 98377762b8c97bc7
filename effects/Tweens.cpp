/*
 * Runs two independent effects: a scale pulse, once or repeated, and a sprite sequence on a UI
 * image. The pulse waits, takes the object's scale as its base and then fires by name, either once
 * or at a fixed period. The sprite sequence is a routine that loops until it is stopped by the
 * name it was started under.
 */
#include "effects/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"

using engine::TweenEngine;
using engine::Vector3;

Tweens::Tweens() {
  expose("Pulse", &Tweens::Pulse);
  expose("StopAnim", &Tweens::StopAnim);
}

void Tweens::start() {
  ScaleValue = transform()->localScale();
  if (IsDefault) StartAnim(DefaultWaitTime);
}

void Tweens::StartAnim(float t) { startRoutine(startAfter(t)); }

engine::Routine Tweens::startAfter(float t) {
  co_await engine::wait(t);
  // Taken again because the scale may have changed during the wait.
  ScaleValue = transform()->localScale();
  // Above 1, the factor 1 - c in Pulse would turn negative and mirror the object.
  ChangeAmount = std::clamp(ChangeAmount, 0.0f, 1.0f);
  if (LoopOn)
    invokeRepeating("Pulse", 0, 2 * TotalTime + WaitAtLoop);
  else
    invoke("Pulse", 0);
}

void Tweens::Pulse() {
  const float c = ChangeAmount;
  const Vector3 s = ScaleValue;
  Vector3 to = s;
  // With c = 0.1 and a base of 1, XYINVERSE goes to 1.1 by 0.9, JELLYEFFECT to 0.9 by 1.1 and
  // XYPROPORTION to 1.1 by 1.1.
  switch (ScaleEffectType) {
    case EffectType::XYINVERSE:
      to = {s.x * (1 + c), s.y * (1 - c), s.z};
      break;
    case EffectType::XYPROPORTION:
      to = {s.x * (1 + c), s.y * (1 + c), s.z};
      break;
    case EffectType::JELLYEFFECT:
      to = {s.x * (1 - c), s.y * (1 + c), s.z};
      break;
    case EffectType::HEARTBEAT:
      // The punch returns by itself, so it takes both halves' time and needs no second tween.
      TweenEngine::punchScale(gameObject(), {c, c, c}, 2 * TotalTime);
      return;
  }
  engine::GameObject* obj = gameObject();
  const float back = TotalTime;
  TweenEngine::scale(obj, to, TotalTime).setEase(engine::Ease::Linear).setOnComplete([obj, s, back] {
    TweenEngine::scale(obj, s, back).setEase(engine::Ease::Linear);
  });
}

void Tweens::StopAnim() {
  cancelInvoke("Pulse");
  TweenEngine::stop(gameObject());
}

CustomAnimator::CustomAnimator() {
  expose("StartAnim", &CustomAnimator::StartAnim);
  expose("StopAnim", &CustomAnimator::StopAnim);
}

void CustomAnimator::start() { localImage_ = gameObject()->getComponent<engine::Image>(); }

// Higher Speed means shorter frames: 0.5 gives 0.5 s, 1 or more the 0.005 s floor, 0 or less 1 s.
float CustomAnimator::frameTime() const { return std::clamp(1 - Speed, 0.005f, 1.0f); }

void CustomAnimator::StartAnim(float waitTime) { startRoutine(run(waitTime), "StartAnim"); }

void CustomAnimator::StopAnim() { stopRoutine("StartAnim"); }

engine::Routine CustomAnimator::run(float waitTime) {
  co_await engine::wait(waitTime);
  // An empty list has nothing to show: the routine ends.
  if (SpriteImages.empty()) co_return;
  for (size_t index = 0;; ++index) {
    // StartAnim may run before start() has found the image, so the lookup is repeated until it
    // succeeds.
    if (!localImage_) localImage_ = gameObject()->getComponent<engine::Image>();
    // Wraps round: three sprites show as 0, 1, 2, 0. The list must stay filled while this runs.
    if (localImage_) localImage_->sprite = SpriteImages[index % SpriteImages.size()];
    co_await engine::wait(frameTime());
  }
}
