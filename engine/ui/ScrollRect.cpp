/*
 * Moves the content by dragging or by a normalized position, and reports the new position to
 * listeners. Both ways end in placeContent(), which clamps the target and skips axes that fit.
 * Rectangles and cursor are compared in canvas units, and a missing content, view rectangle or
 * canvas makes the calls do nothing. A drag needs onBeginDrag() first, because it records the
 * starting points.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kFitSlack = 1e-4f;

// The content's min corner on one axis, kept so the viewport is always covered.
float clampAxis(float contentMin, float contentSize, float viewMin, float viewSize) {
  // Needs contentSize >= viewSize, or the clamp bounds cross. A view from 0 to 100 with content
  // 300 wide allows -200 to 0.
  return std::clamp(contentMin, viewMin + viewSize - contentSize, viewMin);
}

float normalizedAxis(float contentMin, float contentSize, float viewMin, float viewSize) {
  float hidden = contentSize - viewSize;
  // With 200 units hidden, a view min of 0 and a content min of -50 give 0.25. Content that fits
  // reads 0, which also avoids dividing by zero.
  return hidden > kFitSlack ? (viewMin - contentMin) / hidden : 0;
}
}  // namespace

UIRect* ScrollRect::viewRect() const {
  if (UIRect* v = viewport.get()) return v;
  return gameObject() ? gameObject()->getComponent<UIRect>() : nullptr;
}

bool ScrollRect::extent(Extent& out) const {
  UIRect* c = content.get();
  UIRect* v = viewRect();
  if (!c || !v) return false;
  Vector2 clo, chi, vlo, vhi;
  c->canvasRect(clo, chi);
  v->canvasRect(vlo, vhi);
  out = {clo, chi - clo, vlo, vhi - vlo};
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Extent e;
  if (!extent(e)) return {};
  return {normalizedAxis(e.contentMin.x, e.contentSize.x, e.viewMin.x, e.viewSize.x),
          normalizedAxis(e.contentMin.y, e.contentSize.y, e.viewMin.y, e.viewSize.y)};
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
  Extent e;
  if (!extent(e)) return;
  Vector2 hidden = e.contentSize - e.viewSize;
  placeContent({e.viewMin.x - mathf::clamp01(n.x) * hidden.x, e.viewMin.y - mathf::clamp01(n.y) * hidden.y});
}

void ScrollRect::placeContent(Vector2 target) {
  Extent e;
  if (!extent(e)) return;
  // An axis that does not scroll keeps this value, so its difference below is zero.
  Vector2 to = e.contentMin;
  if (e.contentSize.x > e.viewSize.x + kFitSlack)
    to.x = clampAxis(target.x, e.contentSize.x, e.viewMin.x, e.viewSize.x);
  if (e.contentSize.y > e.viewSize.y + kFitSlack)
    to.y = clampAxis(target.y, e.contentSize.y, e.viewMin.y, e.viewSize.y);
  Vector2 d = to - e.contentMin;
  // A target clamped back to the present place raises no callback.
  if (d.x == 0 && d.y == 0) return;
  Transform* t = content->transform();
  t->setPosition(t->position() + Vector3{d.x, d.y, 0});
  onValueChanged.invoke(normalizedPosition());
}

bool ScrollRect::cursor(Vector2 screen, Vector2& out) const {
  UIRect* v = viewRect();
  Canvas* canvas = v ? v->canvas() : nullptr;
  if (!canvas) return false;
  out = canvas->screenToCanvas(screen);
  return true;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  Extent x;
  dragging_ = extent(x) && cursor(e.position, startCursor_);
  if (dragging_) startContentMin_ = x.contentMin;
}

void ScrollRect::onDrag(const PointerEvent& e) {
  Vector2 now;
  if (!dragging_ || !cursor(e.position, now)) return;
  Extent x;
  if (!extent(x)) return;
  // Measured from the drag's start, not the last event, so after pulling past an edge the content
  // stays put until the cursor comes back by the same amount.
  Vector2 d = now - startCursor_;
  placeContent({horizontal ? startContentMin_.x + d.x : x.contentMin.x,
                vertical ? startContentMin_.y + d.y : x.contentMin.y});
}

}  // namespace engine
