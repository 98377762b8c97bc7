/*
 * Runs the win celebration as one timed routine: Show dims the board, brings the banner in through
 * arrive and takes it out again through leave. Those steps only start tweens and switch objects on
 * or off, so the waits in Show are what space them. The small helpers skip a null object, which
 * lets a scene without some of the parts still play the rest. Callers reach the banner through a
 * static reference that awake sets and onDestroy clears.
 */
#include "goals/BoomEffect.h"

#include "effects/BoyAnimController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/GoalTweens.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
void show(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

void showAll(const std::vector<engine::Ref<GameObject>>& list, bool on) {
  for (const auto& g : list) show(g.get(), on);
}

// Scale tweens of the banner's parts change x and y only.
engine::Tween* scaleXY(GameObject* g, float to, float time) {
  if (!g) return nullptr;
  const float z = g->transform()->localScale().z;
  return &TweenEngine::scale(g, {to, to, z}, time).setAxes(true, true, false).setEase(goals::kDefaultEase);
}

engine::Tween* fadeTo(GameObject* g, float alpha, float time) {
  return g ? &TweenEngine::fade(g, alpha, time).setEase(goals::kDefaultEase) : nullptr;
}

// Accepts the null that scaleXY and fadeTo return for a missing object, so the calls can be nested
// without a check.
void delay(engine::Tween* t, float seconds) {
  if (t) t->setDelay(seconds);
}

void moveLocalXY(GameObject* g, float x, float y, float time, engine::Ease ease) {
  if (g) TweenEngine::moveLocal(g, {x, y, g->transform()->localPosition().z}, time).setEase(ease);
}
}  // namespace

BoomEffect::BoomEffect() { expose("Deactive", &BoomEffect::Deactive); }

BoomEffect* BoomEffect::Instance() {
  if (!_instance) _instance = GameObject::findObjectOfType<BoomEffect>(true);
  return _instance.get();
}

void BoomEffect::awake() {
  _instance = this;
  gameObject()->setActive(false);
  fadeTo(crushGlowImg.get(), 0, 0.1f);
}

void BoomEffect::onDestroy() {
  // A second banner being destroyed must not clear the registration of the one in use.
  if (_instance.get() == this) _instance = nullptr;
}

void BoomEffect::Deactive() { gameObject()->setActive(false); }

GameObject* BoomEffect::tint() {
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    if (WinningConditions* wc = boards->activeConditions(); wc && wc->TargetTint) return wc->TargetTint.get();
  WinningConditions* owner = WinningConditions::obj.get();
  return owner ? owner->TargetTint.get() : nullptr;
}

engine::Routine BoomEffect::Show(float waitTime) {
  // Show runs on its caller, so it can go on after this object is destroyed during a wait; self is
  // tested after each wait before members are touched.
  const engine::Ref<BoomEffect> self(this);
  cancelInvoke("Deactive");
  gameObject()->setActive(true);
  goals::tweenMusicVolume(0, 0.3f);
  co_await engine::wait(waitTime);
  if (!self) co_return;
  AudioClipManager::Instance()->Play(InGameSounds::plane);
  GameObject* dark = tint();
  if (dark) {
    dark->setActive(true);
    // The fade starts when the 0.1 s scaling ends, so the layer darkens at its full size.
    delay(fadeTo(dark, 0.6f, 0.5f), 0.1f);
    scaleXY(dark, 5, 0.1f);
  }
  const WinningConditions* main = WinningConditions::obj.get();
  if (main && !main->isGirlCharacter)
    if (BoyAnimController* boy = BoyAnimController::Instance()) boy->PlayAnim(BoyStates::Dancing);
  show(particleCam.get(), true);
  co_await engine::wait(0.5f);
  if (!self) co_return;
  arrive();
  co_await engine::wait(1.0f);
  if (!self) co_return;
  AudioClipManager::Instance()->Play(InGameSounds::planeIdle);
  show(crushParticleEffect.get(), true);
  co_await engine::wait(2.5f);
  if (!self) co_return;
  leave();
}

void BoomEffect::arrive() {
  moveLocalXY(crushEffect.get(), kHoverX, kHoverY, 0.5f, engine::Ease::Linear);
  showAll(LevelCompleteParticles, true);
  GameObject* glow = crushGlowImg.get();
  scaleXY(glow, 130, 0.1f);
  delay(fadeTo(glow, 1, 0.5f), 0.2f);
}

void BoomEffect::leave() {
  if (GameObject* dark = tint()) {
    fadeTo(dark, 0, 0.5f);
    // The shrink is held back until the 0.5 s fade has ended, so the layer is already clear when
    // it collapses.
    delay(scaleXY(dark, 0, 0.1f), 0.5f);
  }
  AudioClipManager::Instance()->Play(InGameSounds::plane2);
  moveLocalXY(crushEffect.get(), kExitX, kExitY, 0.5f, engine::Ease::InBack);
  GameObject* glow = crushGlowImg.get();
  fadeTo(glow, 0, 0.5f);
  delay(scaleXY(glow, 0, 0.1f), 0.55f);
  showAll(LevelCompleteParticles, false);
}

void BoomEffect::resetStatics() { _instance = nullptr; }
