/*
 * Runs each idle loop as a chain of routines: loop waits, plays one move of the chosen kind, and
 * scheduleNext books the following loop unless the part is single shot. The moves start from and
 * return to the scale, height and angle that awake records, and a two-way move is two tweens of
 * half TargetTime with a short gap between them. Stopping works through a flag that the next loop
 * reads after its wait. The groups pass start and stop on to the parts under them.
 */
#include "effects/ButtonAnims.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

using engine::TweenEngine;
using engine::Vector3;

namespace {
// The gap between the two halves of a two-way move.
constexpr float kGap = 0.05f;
}  // namespace

ButtonAnims::ButtonAnims() { expose("StopAnim", &ButtonAnims::StopAnim); }

engine::GameObject* ButtonAnims::target() const { return TargetObj ? TargetObj.get() : gameObject(); }

void ButtonAnims::awake() {
  engine::Transform* t = target()->transform();
  // Without Euler reading the z of the rotation quaternion is taken as the angle, as the scenes were set up.
  rotateZ_ = RotateEulerAngles ? t->localEulerAngles().z : t->localRotation().z;
  posY_ = t->localPosition().y;
  scaleOfObj_ = t->localScale();
  if (IsDefault) StartAnim(defaultWaitTime);
}

// With WaitTimeToLoop at 0.5 the random pause lies between 0.5 and 5 s; at 0 there is no pause
// either way.
float ButtonAnims::pause() const {
  return LoopAtRandom ? engine::Random::range(WaitTimeToLoop, 10 * WaitTimeToLoop) : WaitTimeToLoop;
}

void ButtonAnims::StartAnim(float waitTime, engine::Component* host) {
  (host ? host : this)->startRoutine(loop(waitTime));
}

// A routine that is waiting is not cancelled here; the flag makes it quit once its wait ends. A
// move already past that check still plays its second half, and the loop it books then quits.
void ButtonAnims::StopAnim() {
  TweenEngine::stop(gameObject());
  shouldStopAnim_ = true;
}

void ButtonAnims::scheduleNext(float after) {
  if (!SingleShot) StartAnim(after);
}

engine::Routine ButtonAnims::loop(float waitTime) {
  co_await engine::wait(waitTime);
  if (shouldStopAnim_) {
    // Clearing the flag lets a later StartAnim play again, and returning without scheduleNext ends
    // this chain.
    shouldStopAnim_ = false;
    co_return;
  }
  const float half = TargetTime / 2;
  engine::GameObject* obj = target();
  switch (TargetAnim) {
    case AnimType::ZOOMINOUT:
      if (scaleOfObj_ == Vector3{}) scaleOfObj_ = obj->transform()->localScale();
      // With Amount 0.1 and TargetTime 1 the object shrinks to 0.9 of its rest scale in 0.5 s, and
      // from 0.55 s on grows back in another 0.5 s.
      TweenEngine::scale(obj, scaleOfObj_ * (1 - Amount), half).setEase(engine::Ease::Linear);
      co_await engine::wait(half + kGap);
      TweenEngine::scale(obj, scaleOfObj_, half).setEase(engine::Ease::Linear);
      // The second half has only just begun, so its length is added to the pause before the next
      // loop.
      scheduleNext(half + pause());
      break;
    case AnimType::UPDOWN:
      // upDown and leftRight book the next loop themselves at their end, so nothing is scheduled
      // here.
      startRoutine(upDown());
      break;
    case AnimType::LEFTRIGHT:
      startRoutine(leftRight());
      break;
    case AnimType::BOUNCE:
      TweenEngine::punchPosition(obj, {0, Amount, 0}, TargetTime);
      scheduleNext(half + pause());
      break;
    case AnimType::ROTATE:
      rotateZ_ += Amount;
      TweenEngine::rotateLocal(obj, {0, 0, rotateZ_}, half).setAxes(false, false, true).setEase(engine::Ease::Linear);
      co_await engine::wait(half + kGap);
      rotateZ_ -= Amount;
      TweenEngine::rotateLocal(obj, {0, 0, rotateZ_}, half).setAxes(false, false, true).setEase(engine::Ease::Linear);
      scheduleNext(half + pause());
      break;
    case AnimType::LEFTRIGHTORUPDOWN:
      startRoutine(engine::Random::range(0, 2) == 0 ? upDown() : leftRight());
      break;
    case AnimType::POPUPEFFECT: {
      // Always this object, whatever TargetObj says.
      engine::Transform* t = transform();
      // The rest scale is read anew on each pop, so the next loop has to wait the full TargetTime
      // for the spring back to settle. A rest of 1 with Amount 0.1 starts at 0.9 by 1.1.
      const Vector3 rest = t->localScale();
      t->setLocalScale({rest.x * (1 - Amount), rest.y * (1 + Amount), rest.z});
      TweenEngine::scale(gameObject(), rest, TargetTime).setEase(engine::Ease::OutElastic);
      scheduleNext(TargetTime + pause());
      break;
    }
  }
}

engine::Routine ButtonAnims::upDown() {
  const float half = TargetTime / 2;
  // The height is kept in posY_ and not read from the object, so adding and then taking away
  // Amount returns to the same place without drift.
  posY_ += Amount;
  TweenEngine::moveLocalY(target(), posY_, half).setEase(engine::Ease::Linear);
  co_await engine::wait(half + kGap);
  posY_ -= Amount;
  TweenEngine::moveLocalY(target(), posY_, half).setEase(engine::Ease::Linear);
  scheduleNext(half + pause());
}

engine::Routine ButtonAnims::leftRight() {
  const float half = TargetTime / 2;
  TweenEngine::moveLocalX(target(), target()->transform()->localPosition().x + Amount, half).setEase(engine::Ease::Linear);
  // The second half starts from the live x, so the gap must let the first tween finish; read too
  // early, the subtraction would carry the object past its starting place.
  co_await engine::wait(half + kGap);
  TweenEngine::moveLocalX(target(), target()->transform()->localPosition().x - Amount, half).setEase(engine::Ease::Linear);
  scheduleNext(half + pause());
}

void ButtonAnimsGroup::collect() { CharacterParts = gameObject()->getComponentsInChildren<ButtonAnims>(true); }

void ButtonAnimsGroup::StartAnimation() {
  if (recollectOnStart_) collect();
  // The loops start without a wait, as routines of the group and not of the parts.
  for (ButtonAnims* part : CharacterParts) part->StartAnim(0, this);
}

void ButtonAnimsGroup::StopAnimation() {
  for (ButtonAnims* part : CharacterParts) part->StopAnim();
}

CharacterLevelComplete* CharacterLevelComplete::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<CharacterLevelComplete>();
  return instance_.get();
}

void CharacterLevelComplete::onDestroy() {
  // Only the instance that is held clears the reference, so destroying a second one leaves it in
  // place.
  if (instance_.get() == this) instance_ = nullptr;
}

LevelCompleteCharacterAnim* LevelCompleteCharacterAnim::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<LevelCompleteCharacterAnim>();
  return instance_.get();
}

void LevelCompleteCharacterAnim::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}
