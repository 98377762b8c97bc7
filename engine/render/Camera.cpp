#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
float screenWidth() { return static_cast<float>(std::max(1, Screen::width)); }
float screenHeight() { return static_cast<float>(std::max(1, Screen::height)); }

// Enabled cameras on live, active objects, in creation order. The renderer asks for the main camera every frame
// and the scene has a thousand objects and a camera or two: the list is found again only when objects or
// components came, went, were shown, hidden, enabled or disabled (detail::DrawChanges::structure).
const std::vector<Camera*>& liveCameras() {
  static std::vector<Camera*> cameras;
  static uint64_t foundAt = 0;
  static const Engine* foundIn = nullptr;
  const Engine* engine = Engine::exists() ? &Engine::current() : nullptr;
  if (foundAt == detail::DrawChanges::structure && foundIn == engine) return cameras;
  foundAt = detail::DrawChanges::structure;
  foundIn = engine;
  cameras.clear();
  if (!engine) return cameras;
  for (GameObject* g : engine->objects()) {
    if (!g || g->isDestroying() || !g->activeInHierarchy()) continue;
    for (auto& e : g->componentEntries())
      if (auto* c = detail::ComponentCast<Camera>::of(e.component.get(), e.cls); c && c->enabled()) cameras.push_back(c);
  }
  return cameras;
}

template <class F>
void forEachCamera(F&& f) {
  for (Camera* c : liveCameras()) f(c);
}
}  // namespace

float Camera::aspect() { return screenWidth() / screenHeight(); }

Camera::Rect Camera::pixelRect() const {
  return {rect.x * screenWidth(), rect.y * screenHeight(), rect.width * screenWidth(), rect.height * screenHeight()};
}

float Camera::unitsPerPixel() const {
  // A zero size or rect height would make the inverse mapping divide by zero.
  return std::max(orthographicSize, 1e-6f) * 2 / std::max(pixelRect().height, 1e-6f);
}

// The camera's position sits at the middle of its rect.
Vector3 Camera::screenToWorldPoint(Vector3 s) const {
  float k = unitsPerPixel();
  Rect r = pixelRect();
  Vector3 local{(s.x - r.x - r.width * 0.5f) * k, (s.y - r.y - r.height * 0.5f) * k, s.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::worldToScreenPoint(Vector3 w) const {
  float k = unitsPerPixel();
  Rect r = pixelRect();
  Vector3 local = transform()->rotation().inverse() * (w - transform()->position());
  return {local.x / k + r.x + r.width * 0.5f, local.y / k + r.y + r.height * 0.5f, local.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
  Rect r = pixelRect();
  return screenToWorldPoint({r.x + v.x * r.width, r.y + v.y * r.height, v.z});
}

Vector3 Camera::worldToViewportPoint(Vector3 w) const {
  Vector3 s = worldToScreenPoint(w);
  Rect r = pixelRect();
  return {(s.x - r.x) / std::max(r.width, 1e-6f), (s.y - r.y) / std::max(r.height, 1e-6f), s.z};
}

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  forEachCamera([&](Camera* c) {
    if (!first) first = c;
    if (!tagged && c->gameObject()->compareTag("MainCamera")) tagged = c;
  });
  return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  forEachCamera([&](Camera* c) { out.push_back(c); });
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace engine
