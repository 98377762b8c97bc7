#include "engine/input/ColliderPointer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRect.h"

namespace engine {

GameObject* ColliderPointer::hitAt(Vector2 screen) { return hitAt(screen, Camera::main()); }

GameObject* ColliderPointer::hitAt(Vector2 screen, const Camera* cam) {
  if (!cam || !Engine::exists()) return nullptr;
  // Outside the camera's rect nothing of its view is drawn, so nothing there can be touched.
  if (!cam->pixelRect().contains(screen)) return nullptr;
  Vector2 world = cam->screenToWorldPoint({screen.x, screen.y, 0}).xy();
  GameObject* best = nullptr;
  float bestZ = 0;
  for (GameObject* g : Engine::current().objects()) {
    if (!g || g->isDestroying() || !g->activeInHierarchy()) continue;
    for (auto& e : g->componentEntries()) {
      // Read from the class table: a touch walks every component of every live object.
      auto* c = componentAs<Collider2D>(e.component.get());
      if (!c || !c->enabled() || !c->overlapPoint(world) || !ClipRect::shows(*g, world)) continue;
      float z = g->transform()->position().z + c->depth * g->transform()->lossyScale().z;
      // Objects come in creation order, so <= lets the later of equal depth win.
      if (!best || z <= bestZ) best = g, bestZ = z;
      break;
    }
  }
  return best;
}

void ColliderPointer::send(const Ref<GameObject>& target, Hook hook) {
  GameObject* g = target.get();
  if (!g || g->isDestroying() || !g->activeInHierarchy()) return;
  // A hook may add or destroy components, so walk a snapshot of handles.
  std::vector<Ref<Component>> comps;
  for (auto& e : g->componentEntries()) comps.emplace_back(e.component.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!target || g->isDestroying() || !g->activeInHierarchy()) return;
    if (c && c->enabled()) (c->*hook)();
  }
}

void ColliderPointer::hoverTo(GameObject* hit) {
  if (over_.get() == hit) return;
  Ref<GameObject> old = over_;
  over_ = hit;
  send(old, &Component::onMouseExit);
  send(over_, &Component::onMouseEnter);
}

void ColliderPointer::press(Vector2 screen) {
  hoverTo(hitAt(screen));
  pressed_ = over_;
  send(pressed_, &Component::onMouseDown);
}

void ColliderPointer::move(Vector2 screen) {
  hoverTo(hitAt(screen));
  send(pressed_, &Component::onMouseDrag);
}

void ColliderPointer::release(Vector2 screen) {
  // The world may have moved under a still pointer.
  hoverTo(hitAt(screen));
  Ref<GameObject> pressed = pressed_;
  bool overPressed = pressed && over_ == pressed;
  pressed_.reset();
  send(pressed, &Component::onMouseUp);
  if (overPressed) send(pressed, &Component::onMouseUpAsButton);
  Ref<GameObject> over = over_;
  over_.reset();
  send(over, &Component::onMouseExit);
}

}  // namespace engine
