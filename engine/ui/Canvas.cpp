/*
 * Converts points between screen pixels and canvas units, works out UI rectangles and combines the
 * group settings above an object. Both point conversions use scaleFactor(), so they undo each
 * other while the screen size and reference resolution stay the same. The group queries share one
 * walk up the parents, which a query can end early.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

float Canvas::scaleFactor() const {
  float sx = Screen::width / std::max(1.0f, referenceResolution.x);
  float sy = Screen::height / std::max(1.0f, referenceResolution.y);
  // The smaller ratio lets the whole reference area fit: 1080 x 2400 pixels over 720 x 1280 gives
  // 1.5 and 1.875, so 1.5.
  return std::min(sx, sy);
}

Vector2 Canvas::screenToCanvas(Vector2 s) const {
  float f = scaleFactor();
  return {(s.x - Screen::width * 0.5f) / f, (s.y - Screen::height * 0.5f) / f};
}

Vector2 Canvas::canvasToScreen(Vector2 c) const {
  float f = scaleFactor();
  return {c.x * f + Screen::width * 0.5f, c.y * f + Screen::height * 0.5f};
}

Vector2 UIRect::anchoredPosition() const { return transform()->localPosition().xy(); }

void UIRect::setAnchoredPosition(Vector2 p) {
  Vector3 l = transform()->localPosition();
  transform()->setLocalPosition({p.x, p.y, l.z});
}

void UIRect::canvasRect(Vector2& min, Vector2& max) const {
  Vector3 pos = transform()->position();
  Canvas* c = canvas();
  if (c) pos = pos - c->transform()->position();
  Vector3 s = transform()->lossyScale();
  if (c) {
    Vector3 cs = c->transform()->lossyScale();
    // An axis on which the canvas has zero scale gets size 0 instead of a division by zero.
    s = {cs.x == 0 ? 0 : s.x / cs.x, cs.y == 0 ? 0 : s.y / cs.y, 1};
  }
  float w = sizeDelta.x * std::fabs(s.x), h = sizeDelta.y * std::fabs(s.y);
  // The position is where the pivot sits: width 100 and pivot 0.5 at x = 20 span -30 to 70.
  min = {pos.x - w * pivot.x, pos.y - h * pivot.y};
  max = {min.x + w, min.y + h};
}

bool UIRect::containsCanvasPoint(Vector2 p) const {
  Vector2 lo, hi;
  canvasRect(lo, hi);
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Canvas* UIRect::canvas() const { return gameObject()->getComponentInParent<Canvas>(); }

namespace {
template <class F>
void walkGroups(const GameObject* o, F&& f) {
  for (const Transform* t = o->transform(); t; t = t->parent()) {
    auto* g = t->gameObject()->getComponent<CanvasGroup>();
    // A disabled group is passed over entirely, its ignoreParentGroups included.
    if (!g || !g->enabled()) continue;
    // The callback runs first, so a group that ignores its parents still counts itself.
    if (!f(*g) || g->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject* o, std::vector<const CanvasGroup*>* seen) {
  float a = 1;
  walkGroups(o, [&](const CanvasGroup& g) {
    if (seen) seen->push_back(&g);
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::effectiveInteractable(const GameObject* o) {
  bool r = true;
  // Returning r ends the walk at the first group that forbids interaction.
  walkGroups(o, [&](const CanvasGroup& g) { r = r && g.interactable; return r; });
  return r;
}

bool CanvasGroup::effectiveBlocksRaycasts(const GameObject* o) {
  bool r = true;
  walkGroups(o, [&](const CanvasGroup& g) { r = r && g.blocksRaycasts; return r; });
  return r;
}

}  // namespace engine
