/*
 * Finds the topmost UI object under a screen point. hit() goes through the root canvases and walks
 * each tree, and takesHit() decides for each object by its graphic, rectangle, groups and
 * enclosing scroll views. The walk overwrites its result with each later hit, so the visiting
 * order settles what is on top.
 */
#include "engine/ui/UIRaycast.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

template <class T>
T* enabledComponent(const GameObject* g) {
  T* c = g->getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// A canvas nested under another is left out, since the walk from its root already reaches it. A
// disabled ancestor canvas counts too.
bool isRootCanvas(const GameObject* g) {
  if (!enabledComponent<Canvas>(g)) return false;
  for (Transform* t = g->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->getComponent<Canvas>()) return false;
  return true;
}

// Outside the viewport of a ScrollRect whose content holds the element.
bool clippedByScrollView(const GameObject* g, Vector2 screen) {
  for (Transform* t = g->transform()->parent(); t; t = t->parent()) {
    auto* sr = enabledComponent<ScrollRect>(t->gameObject());
    UIRect* content = sr ? sr->content.get() : nullptr;
    // Objects beside the content, such as a child of the scroll view itself, are not clipped by
    // it.
    if (!content || !g->transform()->isChildOf(content->transform())) continue;
    UIRect* view = sr->viewRect();
    if (view && !UIRaycast::contains(view->gameObject(), screen)) return true;
  }
  return false;
}

bool takesHit(const GameObject* g, Vector2 screen) {
  auto* graphic = enabledComponent<Graphic>(g);
  if (!graphic || !graphic->raycastTarget) return false;
  return UIRaycast::contains(g, screen) && CanvasGroup::effectiveBlocksRaycasts(g) &&
         !clippedByScrollView(g, screen);
}

// Preorder walk, the order things are drawn in: the last hit seen is the topmost in this canvas.
void walk(GameObject* g, Vector2 screen, GameObject*& top) {
  // Returning here drops the whole subtree, so activeSelf is enough for objects below the root.
  if (!g->activeSelf() || g->isDestroying()) return;
  if (auto* c = g->getComponent<Canvas>(); c && !c->enabled()) return;
  if (takesHit(g, screen)) top = g;
  for (Transform* child : g->transform()->children()) walk(child->gameObject(), screen, top);
}

}  // namespace

bool UIRaycast::contains(const GameObject* element, Vector2 screen) {
  auto* rect = element ? element->getComponent<UIRect>() : nullptr;
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas && rect->containsCanvasPoint(canvas->screenToCanvas(screen));
}

GameObject* UIRaycast::hit(Vector2 screen) {
  if (!Engine::exists()) return nullptr;
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (GameObject* g : Engine::current().objects()) {
    if (!g || g->isDestroying() || !g->activeInHierarchy() || !isRootCanvas(g)) continue;
    int order = g->getComponent<Canvas>()->sortingOrder;
    // Strictly lower orders are skipped, so an equal one can still replace the best. A higher
    // canvas without a hit leaves the earlier result standing.
    if (best && order < bestOrder) continue;
    GameObject* top = nullptr;
    walk(g, screen, top);
    // Canvases come in creation order, so a later canvas of equal order is drawn over.
    if (top) best = top, bestOrder = order;
  }
  return best;
}

}  // namespace engine
