/*
 * Small components that time animation steps. Their constructors register methods under text
 * names, and invoke and the tween callbacks then reach those methods by name, so renaming one
 * means changing its expose call and every string that uses it.
 */
#include "effects/AnimationEvents.h"

#include <algorithm>

#include "economy/inlevel/BoosterStrip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

using engine::TweenEngine;

LS_CharAnim::LS_CharAnim() {
  expose("PlayAnim", &LS_CharAnim::PlayAnim);
  expose("PlayAnim2", &LS_CharAnim::PlayAnim2);
  expose("EyeBlink", &LS_CharAnim::EyeBlink);
  expose("EyeBlinkPlay", &LS_CharAnim::EyeBlinkPlay);
}

// Tweens only the y scale, over half a second, then calls the method named by next on this object.
// The axis mask leaves x and z alone.
void LS_CharAnim::squash(float y, const char* next) {
  const engine::Vector3 s = transform()->localScale();
  TweenEngine::scale(gameObject(), {s.x, y, s.z}, 0.5f).setAxes(false, true, false).setOnComplete(gameObject(), next).setEase(engine::Ease::Linear);
}

void LS_CharAnim::start() {
  squash(y1, "PlayAnim");
  invoke("EyeBlink", 1);
}

// EyeBlink and EyeBlinkPlay schedule each other without end: Char is off for 2 seconds, then on
// for 1, a cycle of 3 seconds.
void LS_CharAnim::EyeBlink() {
  if (Char) Char->setEnabled(false);
  invoke("EyeBlinkPlay", 2);
}

void LS_CharAnim::EyeBlinkPlay() {
  if (Char) Char->setEnabled(true);
  invoke("EyeBlink", 1);
}

RescueObject::RescueObject() {
  expose("RescueEnd", &RescueObject::RescueEnd);
  expose("PlayAfter", &RescueObject::PlayAfter);
}

void RescueObject::RescueEnd() {
  if (auto* a = gameObject()->getComponent<engine::Animator>()) a->setEnabled(false);
  invoke("PlayAfter", 2);
}

void RescueObject::PlayAfter() {
  if (auto* a = gameObject()->getComponent<engine::Animator>()) a->setEnabled(true);
}

AnimFalse::AnimFalse() {
  expose("CheckLastFrame", &AnimFalse::CheckLastFrame);
  expose("activessfalse", &AnimFalse::activessfalse);
}

void AnimFalse::CheckLastFrame() {
  BoosterStrip* strip = BoosterStrip::obj.get();
  engine::GameObject* lollipop = strip ? strip->lolipopanim.get() : nullptr;
  if (strip && strip->lolipopanimeffect) {
    // The template was hidden by BoosterStrip::awake, so the copy is switched on explicitly. It is
    // removed after 4 seconds, while the template stays for the next use.
    engine::GameObject* fx = engine::instantiate(strip->lolipopanimeffect.get());
    fx->setActive(true);
    engine::destroy(fx, 4);
    if (lollipop) fx->transform()->setPosition(lollipop->transform()->position() + engine::Vector3{0, 0, -15});
  }
  if (GamePlayCam) TweenEngine::shakePosition(GamePlayCam.get(), {0.5f, 0.5f, 0}, 0.5f);
  if (lollipop)
    TweenEngine::scale(lollipop, {1, 1, lollipop->transform()->localScale().z}, 2.2f)
        .setDelay(1)
        .setEase(engine::Ease::OutExpo)
        .setAxes(true, true, false);
  // Fires 0.2 seconds from now, while the scale tween above is still in its 1 second delay.
  invoke("activessfalse", 0.2f);
}

void AnimFalse::activessfalse() {
  if (engine::Transform* p = transform()->parent()) p->gameObject()->setActive(false);
}

Anims::Anims() { expose("DestroyTheParent", &Anims::DestroyTheParent); }

// Restarts the travel at each enable: the clock is reset and the object returns to its parent's
// origin.
void Anims::onEnable() {
  startTime = static_cast<float>(engine::Time::time);
  transform()->setLocalPosition({});
}

void Anims::update() {
  // Movement ends once TimetoTravel seconds have passed since enabling; a value of 0 or less
  // allows no step at all.
  if (engine::Time::time - startTime >= TimetoTravel) return;
  from = to = transform()->localPosition();
  (IsVertical ? to.y : to.x) += Speed;
  // TimetoTravel also scales the step of each update: with Speed 10 and 0.5 the object moves 5
  // units per call, and from 1 upwards it moves the full 10.
  const float f = std::clamp(TimetoTravel, 0.0f, 1.0f);
  transform()->setLocalPosition(from + (to - from) * f);
}

void Anims::DestroyTheParent() {
  if (engine::Transform* p = transform()->parent()) engine::destroy(p->gameObject());
}

GetMoreLifeAnim::GetMoreLifeAnim() {
  expose("ShowLifePage", &GetMoreLifeAnim::ShowLifePage);
  expose("HideLifePage", &GetMoreLifeAnim::HideLifePage);
  expose("LifeShowAnim", &GetMoreLifeAnim::LifeShowAnim);
  expose("LifeHideAnim", &GetMoreLifeAnim::LifeHideAnim);
}
