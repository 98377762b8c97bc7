/*
 * Carries one press through the UI: press picks a press handler and a drag handler, move may turn
 * the press into a drag, and release ends both. Handlers are kept as Refs and checked again with
 * live before each call, because a callback may disable or destroy them.
 */
#include "engine/input/UIPointer.h"

#include "engine/ui/UIRaycast.h"

namespace engine {

PointerHandler* UIPointer::handlerAbove(GameObject* hit, bool drags) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    for (auto& e : t->gameObject()->componentEntries()) {
      auto* h = dynamic_cast<PointerHandler*>(e.component.get());
      if (h && h->isActiveAndEnabled() && (drags ? h->handlesDrag() : h->handlesPress())) return h;
    }
  return nullptr;
}

PointerHandler* UIPointer::live(const Ref<PointerHandler>& h) {
  PointerHandler* p = h.get();
  return p && p->isActiveAndEnabled() && !p->gameObject()->isDestroying() ? p : nullptr;
}

// Moves last_ on, so it must run once per pointer event; a second call would report a delta of
// zero.
PointerEvent UIPointer::event(Vector2 screen) {
  PointerEvent e{screen, pressPosition_, screen - last_};
  last_ = screen;
  return e;
}

bool UIPointer::press(Vector2 screen) {
  GameObject* hit = UIRaycast::hit(screen);
  if (!hit) return false;
  pressing_ = true;
  dragging_ = false;
  // Set before event() so that the press itself reports no movement.
  pressPosition_ = last_ = screen;
  pressed_ = handlerAbove(hit, false);
  dragged_ = handlerAbove(hit, true);
  PointerEvent e = event(screen);
  if (PointerHandler* h = live(pressed_)) h->onPointerDown(e);
  return true;
}

void UIPointer::beginDrag(const PointerEvent& e) {
  dragging_ = true;
  PointerHandler* d = live(dragged_);
  if (d) d->onBeginDrag(e);
  // Dragging something else (a list under a button) takes the press away: no click.
  if (pressed_ != dragged_) {
    // Cleared before the callback, so release finds no pressed handler and sends neither a second
    // up nor a click.
    Ref<PointerHandler> p = pressed_;
    pressed_.reset();
    if (PointerHandler* h = live(p)) h->onPointerUp(e);
  }
}

void UIPointer::move(Vector2 screen) {
  PointerEvent e = event(screen);
  PointerHandler* d = live(dragged_);
  if (!dragging_ && d) {
    bool far = (screen - pressPosition_).magnitude() >= dragThreshold;
    if (far || d->dragsImmediately()) beginDrag(e);
  }
  // The move that starts a drag also delivers onDrag, right after onBeginDrag.
  if (dragging_)
    if (PointerHandler* h = live(dragged_)) h->onDrag(e);
}

void UIPointer::release(Vector2 screen) {
  PointerEvent e = event(screen);
  Ref<PointerHandler> pressed = pressed_;
  // State is cleared before the callbacks, so pressing() is already false inside them.
  pressing_ = false;
  pressed_.reset();
  if (PointerHandler* h = live(pressed)) {
    h->onPointerUp(e);
    // Hit again after onPointerUp, which may have changed what lies under the pointer.
    bool over = handlerAbove(UIRaycast::hit(screen), false) == h;
    if (over && live(pressed)) h->onPointerClick(e);
  }
  Ref<PointerHandler> dragged = dragged_;
  dragged_.reset();
  if (dragging_)
    if (PointerHandler* h = live(dragged)) h->onEndDrag(e);
  dragging_ = false;
}

}  // namespace engine
