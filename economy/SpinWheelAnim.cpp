/*
 * Animates a modal popup through its custom reveal: the panel starts at kHiddenY and moves to
 * kShownY while its two buttons grow in slightly later. reveal() and followUp() make a matching
 * pair of calls on the level map's top image.
 */
#include "economy/SpinWheelAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "level_map/LevelsController.h"

using engine::TweenEngine;

namespace {
constexpr PopupStyle kStyle{.modal = PopupStyle::Modal::Modal, .reveal = PopupStyle::Reveal::Custom};

void grow(engine::GameObject* button, float delay) {
  if (!button) return;
  // Scaled to zero at once, so the button does not show at full size during its delay.
  button->transform()->setLocalScale({0, 0, 0});
  TweenEngine::scale(button, {1, 1, 1}, 1).setDelay(delay).setEase(engine::Ease::OutBack);
  TweenEngine::fade(button, 1, 1).setDelay(delay).setEase(engine::Ease::OutBack);
}
}  // namespace

SpinWheelAnim::SpinWheelAnim() : Popup(kStyle) {
  expose("AfterAnim", &SpinWheelAnim::AfterAnim);
  expose("HideSpinWheel", &SpinWheelAnim::HideSpinWheel);
}

void SpinWheelAnim::awake() {
  obj = this;
  Popup::awake();
}

void SpinWheelAnim::onDestroy() {
  Popup::onDestroy();
  if (obj.get() == this) obj = nullptr;
}

bool SpinWheelAnim::ShowSpinWheel() { return Open(); }

void SpinWheelAnim::reveal() {
  engine::GameObject* self = gameObject();
  // Both heights are multiplied by unitScale: at a scale of 100 the panel moves from 1200 to -294.
  self->transform()->setLocalPosition({0, kHiddenY * unitScale, 0});
  TweenEngine::moveLocalY(self, kShownY * unitScale, 1).setEase(engine::Ease::OutBack);
  grow(SpinBtn.get(), 0.3f);
  grow(CloseBtn.get(), 0.4f);
  ActiveTint();
  if (LevelsController* map = LevelsController::Instance()) map->showLvlTopImg();
}

void SpinWheelAnim::followUp() {
  if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
}

void SpinWheelAnim::AfterAnim() { Deactive(); }
