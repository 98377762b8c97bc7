/*
 * Restarts or stops the wheel's animation on messages sent by name; without a wheel both calls do
 * nothing.
 */
#include "services/inhouse/AsyncLoader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"

AsyncLoader::AsyncLoader() {
  expose("showme", &AsyncLoader::showme);
  expose("hideme", &AsyncLoader::hideme);
}

void AsyncLoader::awake() {
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
  if (engine::GameObject* w = wheel.get()) w->setActive(false);
}

void AsyncLoader::showme() {
  engine::GameObject* w = wheel.get();
  if (!w) return;
  w->setActive(true);
  // Ends the tweens of an earlier call before new ones start, so repeated calls don't pile up on
  // one wheel. The turn is -360 * 7 = -2520 degrees over 5 seconds.
  engine::TweenEngine::stop(w);
  w->transform()->setLocalEulerAngles({0, 0, 0});
  engine::TweenEngine::rotateLocal(w, {0, 0, -360 * kTurns}, kTurnSeconds).setEase(engine::Ease::Linear);
  if (auto* g = w->getComponent<engine::Graphic>()) g->color.a = 0;
  engine::TweenEngine::fade(w, 1, kFadeSeconds);
}

void AsyncLoader::hideme() {
  engine::GameObject* w = wheel.get();
  if (!w) return;
  engine::TweenEngine::stop(w);
  w->setActive(false);
}
