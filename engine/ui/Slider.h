#pragma once
// A UI slider: a value between minValue and maxValue (whole numbers when asked). Pressing or dragging
// on it sets the value from the pointer's place along the drag area (the slider's own rect by default).
#include "engine/core/Object.h"
#include "engine/input/Callbacks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<UIRect> dragArea;
  Callbacks<float> onValueChanged;

  // The value kept inside the range (and rounded) as the range is now.
  float value() const { return constrain(value_); }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float n);

  bool handlesDrag() const override { return true; }
  bool dragsImmediately() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void followPointer(Vector2 screen);

  float value_ = 0;
};

}  // namespace engine
