/*
 * Resets the panel's pieces to their hidden state, then tweens them into view on a fixed
 * timetable. awake hides everything once; startPageAnimation hides again before it queues any
 * tween, so the sequence can be replayed from whatever state the last run left. The pop-ins start
 * at 0.5, 0.7, 0.9, 1.1 and 1.3 seconds, and the last ones end at 1.8.
 */
#include "level_map/TargetPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
constexpr float kSeconds = 0.5f;
constexpr float kCakeScale = 0.8f;

// Running tweens are stopped first, since one left over would go on scaling the object after it is
// zeroed. The z scale is kept.
void flatten(GameObject* g) {
  if (!g) return;
  TweenEngine::stop(g);
  const float z = g->transform()->localScale().z;
  g->transform()->setLocalScale({0, 0, z});
}

// Without y the object keeps its present height.
void placeLocal(GameObject* g, float x, const float* y = nullptr) {
  if (!g) return;
  engine::Vector3 p = g->transform()->localPosition();
  g->transform()->setLocalPosition({x, y ? *y : p.y, p.z});
}

void grow(GameObject* g, float to, float delay, engine::Ease ease = engine::Ease::OutExpo) {
  if (g) TweenEngine::scale(g, {to, to, 1}, kSeconds).setAxes(true, true, false).setDelay(delay).setEase(ease);
}
}  // namespace

void TargetPage::awake() {
  obj = this;
  HidePageAnimation();
}

void TargetPage::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void TargetPage::HidePageAnimation() {
  for (auto* g : {&TrClose, &Cake, &ColorBomb, &Hpower, &Vpower, &PlayBtn, &FbBtn, &InviteBtn}) flatten(g->get());
  placeLocal(InviteBtn.get(), kAwayX);
  placeLocal(Board1.get(), kAwayX);
  placeLocal(Board2.get(), kAwayX, &kBoard2Y);
}

void TargetPage::startPageAnimation() {
  HidePageAnimation();
  if (GameObject* b = Board1.get()) {
    b->setActive(true);
    TweenEngine::moveLocalX(b, 0, kSeconds);
  }
  if (GameObject* b = Board2.get()) {
    TweenEngine::moveLocal(b, {0, kBoard2Y, 0}, kSeconds).setAxes(true, true, false);
    // Starts 0.3 s after the slide in from the side and ends at 0.8 s, dropping the board from 3.2
    // to -0.87.
    TweenEngine::moveLocal(b, {0, kBoard2RestY, 0}, kSeconds).setAxes(true, true, false).setDelay(0.3f);
  }
  grow(ColorBomb.get(), scalval, 0.5f);
  grow(Hpower.get(), scalval, 0.7f);
  grow(Vpower.get(), scalval, 0.9f);
  grow(PlayBtn.get(), 1, 1.1f);
  for (GameObject* g : {FbBtn.get(), InviteBtn.get(), TrClose.get()}) grow(g, 1, 1.3f);
  grow(Cake.get(), kCakeScale, 1.3f, engine::Ease::OutExpo);
}
