/*
 * Turns pointer positions into a value and notifies listeners when it changes. Pressing and
 * dragging both go through followPointer(), which finds the fraction along the drag area and
 * passes it to setNormalizedValue(). The stored value is constrained on reading as well as
 * writing, since the range can change in between.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::constrain(float v) const {
  // Sorted because std::clamp needs lo <= hi; minValue may be the larger.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  // Compares with the constrained value: a stored 8 under a maximum lowered to 5 reads 5, so
  // setting 5 notifies nobody.
  float before = value();
  value_ = constrain(v);
  if (notify && value_ != before) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  if (mathf::approximately(minValue, maxValue)) return 0;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) { setValue(mathf::lerp(minValue, maxValue, n)); }

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  followPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) { followPointer(e.position); }

void Slider::followPointer(Vector2 screen) {
  if (!isInteractable()) return;
  UIRect* area = dragArea ? dragArea.get() : gameObject()->getComponent<UIRect>();
  Canvas* canvas = area ? area->canvas() : nullptr;
  if (!canvas) return;
  Vector2 lo, hi, p = canvas->screenToCanvas(screen);
  area->canvasRect(lo, hi);
  bool alongX = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float from = alongX ? lo.x : lo.y, to = alongX ? hi.x : hi.y, at = alongX ? p.x : p.y;
  if (to - from <= 0) return;
  float t = mathf::clamp01((at - from) / (to - from));
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // For a reversed direction, a quarter of the way from the low edge gives 0.75.
  setNormalizedValue(reversed ? 1 - t : t);
}

}  // namespace engine
