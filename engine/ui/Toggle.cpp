#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->registerToggle(this);
    if (isOn_) group->notifyToggleOn(this, true);
  }
}

void Toggle::onEnable() {
  ToggleGroup* g = group_.get();
  if (!g) return;
  g->registerToggle(this);
  // Coming back on may bring a second toggle on into the group: it wins.
  if (isOn_) g->notifyToggleOn(this, true);
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn_);
}

bool Toggle::othersOn(const ToggleGroup& g) const {
  for (Toggle* t : g.activeToggles())
    if (t != this) return true;
  return false;
}

void Toggle::set(bool value, bool notify) {
  ToggleGroup* g = group_.get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (value == isOn_) return;
  // The last toggle on in a group that forbids switching off stays on.
  if (grouped && !value && !g->allowSwitchOff && !othersOn(*g)) return;
  isOn_ = value;
  if (grouped && value) g->notifyToggleOn(this, notify);
  if (notify) onValueChanged.invoke(isOn_);
}

}  // namespace engine
