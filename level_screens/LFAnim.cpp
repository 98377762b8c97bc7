/*
 * Slides and scales the level-fail page into view. HidePageAnimation parks the boards at x -30 and
 * flattens the cake and buttons; awake calls it once, and startPageAnimation calls it again before
 * starting its tweens, so a repeated show begins from the same state.
 */
#include "level_screens/LFAnim.h"

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
// The z axis is masked out, so the 1 in the target is not applied and the part keeps its own depth
// scale.
void scaleXY(const engine::Ref<GameObject>& g, float to, float seconds, float delay) {
  if (GameObject* o = g.get()) TweenEngine::scale(o, {to, to, 1}, seconds).setAxes(true, true, false).setDelay(delay);
}
}  // namespace

LFAnim::LFAnim() {
  expose("HidePageAnimation", &LFAnim::HidePageAnimation);
  expose("startPageAnimation", &LFAnim::startPageAnimation);
}

void LFAnim::awake() {
  obj = this;
  HidePageAnimation();
}

void LFAnim::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void LFAnim::start() {
  engine::setActive(FreeCoinsImage, engine::PlayerPrefs::getInt(StoreManager::FBLOGIN_FIRSTTIME, 0) == 0);
}

void LFAnim::HidePageAnimation() {
  for (auto* board : {&Board1, &Board2})
    if (GameObject* b = board->get()) {
      engine::Vector3 at = b->transform()->localPosition();
      at.x = -30;
      b->transform()->setLocalPosition(at);
    }
  for (auto* part : {&Cake, &RetryBtn, &FbButton})
    if (GameObject* p = part->get()) {
      const float z = p->transform()->localScale().z;
      p->transform()->setLocalScale({0, 0, z});
    }
}

void LFAnim::startPageAnimation() {
  HidePageAnimation();
  if (GameObject* b = Board1.get()) {
    engine::Vector3 to = b->transform()->localPosition();
    to.x = 0;
    TweenEngine::moveLocal(b, to, 0.5f);
  }
  if (GameObject* b = Board2.get()) {
    const float z = b->transform()->localPosition().z;
    TweenEngine::moveLocal(b, {0, 1.6f, z}, 0.5f);
    // Board2 reaches y 1.6 in the first 0.5 s; this delayed move then takes it down to -10.4,
    // ending at 1 s.
    TweenEngine::moveLocal(b, {0, -10.4f, z}, 0.5f).setDelay(0.5f);
  }
  // Zero seconds makes the cake appear at full size at 0.8 s instead of growing.
  scaleXY(Cake, 2.8f, 0, 0.8f);
  scaleXY(RetryBtn, 3.36f, 0.5f, 0.6f);
  scaleXY(FbButton, 2.8f, 0.5f, 0.7f);
}
