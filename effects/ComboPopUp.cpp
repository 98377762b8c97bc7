/*
 * Shows a combo by moving the popup from its parked height to its rest place, growing a randomly
 * drawn picture or word, and after 1.5 s shrinking it and parking the popup again.
 * isShowingAlready admits one showing at a time. Two smaller scripts follow, one that swings a
 * character's joint in two steps and one that enlarges its object with a bounce.
 */
#include "effects/ComboPopUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
// Where the popup waits off screen.
constexpr float kParkedY = 25;

}  // namespace

ComboPopUp::ComboPopUp() {
  expose("forceHide", &ComboPopUp::forceHide);
  exposeRoutine("displayCombo", &ComboPopUp::displayCombo);
}

void ComboPopUp::start() {
  obj = this;
  // The rest place has to be read before the popup is parked, because displayCombo returns to it.
  defaultPosition = transform()->localPosition();
  transform()->setLocalPosition({defaultPosition.x, kParkedY, defaultPosition.z});
}

void ComboPopUp::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

// Runs on the board manager too, so it checks after each wait that the popup still exists.
engine::Routine ComboPopUp::displayCombo(int) {
  const engine::Ref<ComboPopUp> self(this);
  WinningConditions* wc = WinningConditions::obj.get();
  // A combo that arrives during a showing or after the game is over is dropped, not queued.
  if (isShowingAlready || (wc && wc->isGameOver)) co_return;
  isShowingAlready = true;
  setActive(parctleObj, true);
  IsColorBombUsed = false;
  const int r = engine::Random::range(0, static_cast<int>(ComboSprites.size()));
  GameObject* combo = comboObj.get();
  if (combo) {
    const std::vector<std::string>& pool = UseText ? AppreciateText : ComboSprites;
    // The draw is made over ComboSprites even when words are shown, so it is cut to the pool in
    // use: a draw of 4 with three words gives index 2. An empty pool gives -1 and the old content
    // stays.
    skinIndex = std::min(r, static_cast<int>(pool.size()) - 1);
    if (skinIndex >= 0) {
      if (UseText) {
        if (auto* t = combo->getComponent<engine::TextMesh>()) t->text = pool[static_cast<size_t>(skinIndex)];
      } else if (auto* s = combo->getComponent<engine::SpriteRenderer>()) {
        s->sprite = pool[static_cast<size_t>(skinIndex)];
      }
    }
  }
  transform()->setLocalPosition(defaultPosition);
  if (combo) {
    combo->transform()->setLocalScale({3, 3, 3});
    // from() turns the tween round, so it grows from 0 to the scale of 3 set just before; without
    // that line it would end at whatever the last shrink left.
    TweenEngine::scale(combo, {0, 0, 3}, 0.5f).setAxes(true, true, false).setEase(engine::Ease::OutExpo).from();
  }
  AudioClipManager::Instance()->Play(InGameSounds::Combo);
  // This timer belongs to the popup, while the routine may run on another object, so the popup is
  // hidden even if that routine is cut short.
  invoke("forceHide", 1.5f);
  co_await engine::wait(1.5f);
  if (!self) co_return;
  setActive(parctleObj, false);
  TweenEngine::stop(gameObject());
  if (GameObject* c = comboObj.get())
    TweenEngine::scale(c, {0, 0, 1}, 0.5f).setAxes(true, true, false).setEase(engine::Ease::InBack);
  // The delay leaves the 0.5 s shrink visible before the popup jumps off screen in 0.1 s.
  TweenEngine::moveY(gameObject(), kParkedY, 0.1f).setDelay(0.5f).setEase(engine::Ease::InBack);
  co_await engine::wait(0.5f);
  if (self) isShowingAlready = false;
}

void ComboPopUp::forceHide() {
  TweenEngine::stop(gameObject());
  if (GameObject* c = comboObj.get())
    TweenEngine::scale(c, {0, 0, 1}, 0.5f).setAxes(true, true, false).setEase(engine::Ease::InBack);
  TweenEngine::moveY(gameObject(), kParkedY, 0.1f).setDelay(0.5f).setEase(engine::Ease::Linear);
  // The guard opens at once here, whereas displayCombo waits for the shrink to finish.
  isShowingAlready = false;
  setActive(parctleObj, false);
}

ComboCharAnim::ComboCharAnim() {
  expose("AngleOne", &ComboCharAnim::AngleOne);
  expose("AngleTwo", &ComboCharAnim::AngleTwo);
}

void ComboCharAnim::start() { invoke("AngleOne", 1); }

void ComboCharAnim::AngleOne() {
  GameObject* joint = Ch_Joint.get();
  if (!joint) return;
  // The tween can outlast this component, so its callback holds a reference it can test and not a
  // bare this.
  const engine::Ref<ComboCharAnim> self(this);
  TweenEngine::rotateLocal(joint, {0, 0, -10}, 0.5f)
      .setAxes(false, false, true)
      .setEase(engine::Ease::OutExpo)
      .setOnComplete([self] {
        if (ComboCharAnim* c = self.get()) c->AngleTwo();
      });
}

void ComboCharAnim::AngleTwo() {
  // The joint rests for 1 s at -10 degrees, then swings to 60 in half a second.
  if (GameObject* joint = Ch_Joint.get())
    TweenEngine::rotateLocal(joint, {0, 0, 60}, 0.5f).setAxes(false, false, true).setDelay(1).setEase(engine::Ease::OutExpo);
}

void NoMoreMoves::start() {
  const engine::Vector3 s = transform()->localScale();
  // The size doubles in x and y from whatever the scene gave it, so a scale of 1.5 ends at 3; z is
  // kept.
  TweenEngine::scale(gameObject(), {s.x * 2, s.y * 2, s.z}, 0.5f).setEase(engine::Ease::OutBounce);
}
