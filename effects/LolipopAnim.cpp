#include "effects/LolipopAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

LolipopAnim::LolipopAnim() {
  // The strike clip's last event sends the lollipop home.
  exposeRoutine("resetLollyPop", &LolipopAnim::resetLollyPop);
}

LolipopAnim* LolipopAnim::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<LolipopAnim>();
  return instance_.get();
}

void LolipopAnim::start() { OutPosition = transform()->position(); }

void LolipopAnim::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void LolipopAnim::PlayAnim(Vector3 pos) { startRoutine(PlayLollyPopAnim(pos + Vector3{0, -0.3f, 0})); }

engine::Routine LolipopAnim::PlayLollyPopAnim(Vector3 pos) {
  GameObject* self = gameObject();
  if (GameObject* hammer = Hammer.get(); hammer && hammer->transform()->parent())
    hammer->transform()->parent()->setLocalEulerAngles({0, 0, 0});
  TweenEngine::scale(self, {0.5f, 0.5f, 1}, 0.2f).setAxes(true, true, false);
  co_await engine::wait(0.2f);
  TweenEngine::scale(self, {1, 1, 1}, 0.4f).setAxes(true, true, false);
  if (GameObject* hammer = Hammer.get()) TweenEngine::rotate(hammer, {720, 840, 675}, 1);
  TweenEngine::move(self, pos, 1);
  co_await engine::wait(1.0f);
  // The strike: the hammer's animator plays its hit clip on "animState" 0.
  if (GameObject* hammer = Hammer.get())
    if (auto* animator = hammer->getComponent<engine::Animator>()) animator->setInteger("animState", 0);
  co_await engine::wait(1.2f);
}

engine::Routine LolipopAnim::resetLollyPop() {
  co_await engine::wait(0.3f);
  TweenEngine::scale(gameObject(), {0, 0, 1}, 0.1f).setAxes(true, true, false);
  transform()->setPosition(OutPosition);
}
