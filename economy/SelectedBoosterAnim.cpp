/*
 * Ties three check marks to the booster picks held in StoreManager. Each show or deselect method
 * passes its mark and its flag to mark(), which changes both together; setPicked() reaches the
 * same methods by index. The methods are exposed by name as well.
 */
#include "economy/SelectedBoosterAnim.h"

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"

namespace {
// The flag is written even when the scene has no such mark, so the pick does not depend on the
// picture.
void mark(engine::Ref<engine::GameObject>& m, int& flag, bool on) {
  flag = on ? 1 : 0;
  if (engine::GameObject* g = m.get()) g->setActive(on);
}
}  // namespace

SelectedBoosterAnim::SelectedBoosterAnim() {
  expose("ShowColorBooster", &SelectedBoosterAnim::ShowColorBooster);
  expose("DeslectColorBooster", &SelectedBoosterAnim::DeslectColorBooster);
  expose("ShowVerticlePower", &SelectedBoosterAnim::ShowVerticlePower);
  expose("DeselectVerticlePower", &SelectedBoosterAnim::DeselectVerticlePower);
  expose("ShowHorizontalPower", &SelectedBoosterAnim::ShowHorizontalPower);
  expose("DeselectHorizontalPower", &SelectedBoosterAnim::DeselectHorizontalPower);
  expose("HideAllRightMarks", &SelectedBoosterAnim::HideAllRightMarks);
}

SelectedBoosterAnim* SelectedBoosterAnim::Instance() {
  // awake() has not set obj while the board has never been shown, so the scene is searched,
  // inactive objects included, and the result is kept.
  if (!obj) obj = engine::GameObject::findObjectOfType<SelectedBoosterAnim>(true);
  return obj.get();
}

void SelectedBoosterAnim::awake() { obj = this; }
void SelectedBoosterAnim::start() { HideAllRightMarks(); }
void SelectedBoosterAnim::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void SelectedBoosterAnim::ShowColorBooster() { mark(RightMark, StoreManager::isBooster1_selected, true); }
void SelectedBoosterAnim::DeslectColorBooster() { mark(RightMark, StoreManager::isBooster1_selected, false); }
void SelectedBoosterAnim::ShowVerticlePower() { mark(RightMark_V, StoreManager::isBooster2_selected, true); }
void SelectedBoosterAnim::DeselectVerticlePower() { mark(RightMark_V, StoreManager::isBooster2_selected, false); }
void SelectedBoosterAnim::ShowHorizontalPower() { mark(RightMark_H, StoreManager::isBooster3_selected, true); }
void SelectedBoosterAnim::DeselectHorizontalPower() { mark(RightMark_H, StoreManager::isBooster3_selected, false); }

// Touches the pictures only: the picks in StoreManager keep their values, so start() does not drop
// them.
void SelectedBoosterAnim::HideAllRightMarks() {
  for (engine::Ref<engine::GameObject>* m : {&RightMark, &RightMark_V, &RightMark_H})
    if (engine::GameObject* g = m->get()) g->setActive(false);
}

void SelectedBoosterAnim::setPicked(int index, bool picked) {
  // The index counts from 0 but the flags from 1: index 2 sets isBooster3_selected. Other indexes
  // do nothing.
  switch (index) {
    case 0: picked ? ShowColorBooster() : DeslectColorBooster(); break;
    case 1: picked ? ShowVerticlePower() : DeselectVerticlePower(); break;
    case 2: picked ? ShowHorizontalPower() : DeselectHorizontalPower(); break;
    default: break;
  }
}
