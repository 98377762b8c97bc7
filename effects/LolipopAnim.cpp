/*
 * Plays the booster animations: the lollipop with its hammer, and the chaco grid. The lollipop's
 * flight ends by telling the hammer to strike, and the clip's events then bring the lollipop home
 * through resetLollyPop. Both movers remember their scene position in start, and that is the home
 * they return to, so start must run before they are moved.
 */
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
  // The pivot is straightened before each flight, so the spin starts from the same frame every
  // time.
  if (GameObject* hammer = Hammer.get(); hammer && hammer->transform()->parent())
    hammer->transform()->parent()->setLocalEulerAngles({0, 0, 0});
  TweenEngine::scale(self, {0.5f, 0.5f, 1}, 0.2f).setAxes(true, true, false).setEase(engine::Ease::OutExpo);
  // Lets the pop to half size finish before the tween to full size starts on the same object.
  co_await engine::wait(0.2f);
  TweenEngine::scale(self, {1, 1, 1}, 0.4f).setAxes(true, true, false).setEase(engine::Ease::OutExpo);
  if (GameObject* hammer = Hammer.get()) TweenEngine::rotate(hammer, {720, 840, 675}, 1).setEase(engine::Ease::OutExpo);
  // Flight and spin both last 1 s and the growth 0.4 s, so all are over when the wait below ends;
  // the strike comes 1.2 s after the start.
  TweenEngine::move(self, pos, 1).setEase(engine::Ease::OutExpo);
  co_await engine::wait(1.0f);
  // The strike: the hammer's hit clip.
  if (hammerAnim* hammer = hammerAnim::Instance()) hammer->catchAnim();
  co_await engine::wait(1.2f);
}

// Runs on the hammer too (its clip's last event), so it checks after the wait that the lollipop is there.
engine::Routine LolipopAnim::resetLollyPop() {
  // The routine may be run by the hammer, so it can outlive the lollipop; the reference turns
  // empty then and members must not be touched.
  const engine::Ref<LolipopAnim> self(this);
  co_await engine::wait(0.3f);
  if (!self) co_return;
  TweenEngine::scale(gameObject(), {0, 0, 1}, 0.1f).setAxes(true, true, false).setEase(engine::Ease::OutExpo);
  // The jump does not wait for the 0.1 s shrink, so the lollipop shrinks away at home rather than
  // over the cell.
  transform()->setPosition(OutPosition);
}

// ---- hammer ----

hammerAnim::hammerAnim() {
  expose("catchAnim", &hammerAnim::catchAnim);
  expose("resetAnimValues", &hammerAnim::resetAnimValues);
  expose("resetLolypop", &hammerAnim::resetLolypop);
}

hammerAnim* hammerAnim::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<hammerAnim>();
  return instance_.get();
}

void hammerAnim::start() { currentAnimator = gameObject()->getComponent<engine::Animator>(); }

void hammerAnim::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

engine::Animator* hammerAnim::animator() {
  // Covers calls that come before start has found the animator.
  if (!currentAnimator) currentAnimator = gameObject()->getComponent<engine::Animator>();
  return currentAnimator.get();
}

void hammerAnim::catchAnim() {
  if (engine::Animator* a = animator()) a->setInteger("animState", 0);
}

void hammerAnim::resetAnimValues() {
  if (engine::Animator* a = animator()) a->setInteger("animState", -1);
}

void hammerAnim::resetLolypop() {
  // Started on the hammer, not on the lollipop, which is why resetLollyPop checks its own object
  // after waiting.
  if (LolipopAnim* lolly = LolipopAnim::Instance()) startRoutine(lolly->resetLollyPop());
}

// ---- chaco grid ----

ChacoGridAnim::ChacoGridAnim() { exposeRoutine("PlayAnim", static_cast<engine::Routine (ChacoGridAnim::*)()>(&ChacoGridAnim::PlayAnim)); }

ChacoGridAnim* ChacoGridAnim::Instance() {
  if (!instance_) instance_ = GameObject::findObjectOfType<ChacoGridAnim>();
  return instance_.get();
}

void ChacoGridAnim::start() { OutPosition = transform()->position(); }

void ChacoGridAnim::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void ChacoGridAnim::PlayAnim(Vector3 pos) {
  transform()->setPosition(pos);
  startRoutine(PlayAnim());
}

engine::Routine ChacoGridAnim::PlayAnim() {
  if (GameObject* grid = Grid.get()) {
    // The last play left the grid turned by 35 degrees; without this reset the next wobble would
    // have no way to go.
    grid->transform()->setLocalEulerAngles({0, 0, 0});
    TweenEngine::rotateLocal(grid, {0, 0, 35}, 0.3f).setAxes(false, false, true).setEase(engine::Ease::OutBounce);
  }
  // The wobble takes 0.3 s, so the grid rests in place for 0.2 s before it jumps back.
  co_await engine::wait(0.5f);
  transform()->setPosition(OutPosition);
}
