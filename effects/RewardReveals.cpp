/*
 * Plays timed reveals in which tweens run on their own while a coroutine waits fixed times between
 * the stages. The waits are not tied to the tweens' completion, so changing a duration means
 * checking the wait after it. Targets are usually read from the object's current scale or position
 * before that is overwritten with the starting value.
 */
#include "effects/RewardReveals.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"
#include "shell/services/RPlayer.h"

using engine::Ease;
using engine::TweenEngine;
using engine::Vector3;

FrostwickEffect::FrostwickEffect() { exposeRoutine("ShowEffect", &FrostwickEffect::ShowEffect); }

void FrostwickEffect::update() {
  // The turn goes on across all stages of ShowEffect, which sets this flag at the start and clears
  // it at the end.
  if (!shouldRotate || !EffectWheel) return;
  engine::Transform* t = EffectWheel->transform();
  Vector3 e = t->localEulerAngles();
  e.z += Speed;
  t->setLocalEulerAngles(e);
}

engine::Routine FrostwickEffect::ShowEffect() {
  co_await engine::wait(0);
  if (EffectWheel) {
    // With from(), 0.3 is the starting alpha and the wheel's current alpha is the goal. The popup
    // below grows in the same way from 80% of its size.
    TweenEngine::fade(EffectWheel.get(), 0.3f, 0.3f).setEase(Ease::OutExpo).from();
    EffectWheel->setActive(true);
  }
  shouldRotate = true;
  co_await engine::wait(0.2f);

  if (RPlayer* p = RPlayer::obj.get()) p->PlaySource5Clip(8, 1000);
  if (Popup) {
    const Vector3 s = Popup->transform()->localScale();
    TweenEngine::scale(Popup.get(), s * 0.8f, 1).setEase(Ease::OutElastic).from();
    Popup->setActive(true);
  }
  setActive(ParticlesFrostwick, true);
  co_await engine::wait(0.3f);

  for (auto& gem : Gems) {
    if (!gem) continue;
    // The layout position must be read before the gem is moved to the centre, since it is the
    // target of the flight out.
    const Vector3 home = gem->transform()->localPosition();
    gem->transform()->setLocalPosition({});
    TweenEngine::moveLocal(gem.get(), home, 0.3f).setEase(Ease::OutSine);
    gem->setActive(true);
  }
  // The flight takes 0.3 s of this second, so the gems rest in place for about 0.7 s.
  co_await engine::wait(1);
  for (auto& gem : Gems)
    if (gem) TweenEngine::moveLocal(gem.get(), {}, 0.3f).setEase(Ease::OutSine);
  co_await engine::wait(0.2f);

  for (auto& gem : Gems) setActive(gem, false);
  setActive(ParticlesFrostwick, false);
  if (Popup) TweenEngine::scale(Popup.get(), {}, 0.3f).setEase(Ease::OutExpo);
  if (EffectWheel) TweenEngine::fade(EffectWheel.get(), 0, 0.3f).setEase(Ease::OutExpo);
  co_await engine::wait(0.2f);
  shouldRotate = false;
  setActive(EffectWheel, false);
}

void ScaleObject::onEnable() { startRoutine(show()); }

engine::Routine ScaleObject::show() {
  const Vector3 s = transform()->localScale();
  transform()->setLocalScale({1, 1, s.z});
  // These tweens name no ease: they take the default one, ease out expo.
  TweenEngine::scale(gameObject(), s, 0.5f).setAxes(true, true, false).setEase(Ease::OutExpo);
  // Slightly longer than the 0.5 s growth, so the shrink does not start on top of it.
  co_await engine::wait(0.6f);
  TweenEngine::scale(gameObject(), {0, 0, s.z}, 1).setAxes(true, true, false).setEase(Ease::OutExpo);
  // The coins appear 0.3 s into the 1 s shrink, overlapping it.
  co_await engine::wait(0.3f);
  setActive(CoinParticles, true);
  if (CoinsShowCase) TweenEngine::scale(CoinsShowCase.get(), {0, 1, 0}, 0.5f).setAxes(false, true, false).setEase(Ease::OutElastic);
  co_await engine::wait(1);
  if (CoinsShowCase) TweenEngine::scale(CoinsShowCase.get(), {}, 0.3f).setAxes(false, true, false).setEase(Ease::OutExpo);
}

// Grows from nothing to the scale it had on entry while fading in, then fades out, finished 0.35 s
// after enabling.
void ScaleOnEnable::onEnable() {
  const Vector3 s = transform()->localScale();
  transform()->setLocalScale({});
  TweenEngine::scale(gameObject(), s, 0.25f).setEase(Ease::Linear);
  TweenEngine::fade(gameObject(), 1, 0.25f).setEase(Ease::Linear);
  TweenEngine::fade(gameObject(), 0, 0.1f).setDelay(0.25f).setEase(Ease::Linear);
}
