#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff false the one that is on cannot be switched
// off by a click.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool anyTogglesOn() const;
  // The toggles of this group that are on.
  std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff(bool notify = true);

  // Used by Toggle: membership follows the toggle's enabled state.
  void registerToggle(Toggle* t);
  void unregisterToggle(Toggle* t);
  // t was switched on: switch the others off.
  void notifyToggleOn(Toggle* t, bool notify);

 private:
  std::vector<Toggle*> members() const;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
