#pragma once
// A UI on/off switch: a click flips isOn and raises onValueChanged. In a ToggleGroup, switching one on
// switches the others off, and the group may forbid switching the last one off.
#include "engine/core/Object.h"
#include "engine/input/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Callbacks<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool value) { set(value, true); }
  void setIsOnWithoutNotify(bool value) { set(value, false); }

  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  void onPointerClick(const PointerEvent&) override;
  void onEnable() override;
  void onDisable() override;

 private:
  void set(bool value, bool notify);
  bool othersOn(const ToggleGroup& g) const;

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
