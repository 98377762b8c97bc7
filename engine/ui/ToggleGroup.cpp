/*
 * Tracks registered toggles by reference and switches them off through their own setters. Loops
 * run over the copy from members(), so callbacks that register or unregister toggles do not
 * disturb them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::members() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  auto out = members();
  std::erase_if(out, [](Toggle* t) { return !t->isOn(); });
  return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Lifted for the loop, as the last toggle on would otherwise refuse to switch off.
  allowSwitchOff = true;
  for (Toggle* t : members()) notify ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
  allowSwitchOff = old;
}

void ToggleGroup::registerToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r == t; });
}

// Expects `on` to be on already; that lets the others switch off even when allowSwitchOff is
// false.
void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : members())
    if (t != on) notify ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
}

}  // namespace engine
