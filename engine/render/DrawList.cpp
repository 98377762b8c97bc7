#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/ClipRect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::unordered_map<std::string, int>& layerTable() {
  static std::unordered_map<std::string, int> table{{"Default", 0}};
  return table;
}

// A slot of the list for the next item, as a new item is but for the text buffers it keeps from an earlier
// frame: the list is rebuilt every frame, and most names and texts fit where the last frame's were.
DrawItem& nextSlot(std::vector<DrawItem>& items, size_t& used) {
  if (used == items.size()) return items.emplace_back(), items[used++];
  DrawItem& d = items[used++];
  std::string name = std::move(d.name), sprite = std::move(d.sprite), text = std::move(d.text);
  d = DrawItem{};
  name.clear(), sprite.clear(), text.clear();
  d.name = std::move(name), d.sprite = std::move(sprite), d.text = std::move(text);
  return d;
}

void baseItem(DrawItem& d, DrawKind kind, GameObject& g) {
  d.kind = kind;
  d.object = &g;
  d.name = g.name;
  if (const ClipRect* clip = ClipRect::of(g)) {
    d.clipped = true;
    clip->worldRect(d.clipMin, d.clipMax);
  }
  const Transform* t = g.transform();
  d.position = t->position();
  d.rotation = t->eulerAngles().z;
  d.scale = t->lossyScale().xy();
}

// ---- world ----

using WorldEntry = detail::DrawSortKey;

void spriteItem(DrawItem& d, const SpriteRenderer& s) {
  baseItem(d, DrawKind::Sprite, *s.gameObject());
  d.sprite = s.sprite;
  d.color = s.color;
  d.flipX = s.flipX;
  d.flipY = s.flipY;
  if (!s.materialOffsets.empty()) d.textureOffset = s.materialOffsets.front();
  Bounds b = s.bounds();
  d.rectMin = b.min().xy();
  d.rectMax = b.max().xy();
}

void textMeshItem(DrawItem& d, const TextMesh& m) {
  baseItem(d, DrawKind::TextMesh, *m.gameObject());
  d.text = m.text;
  d.color = m.color;
  d.fontSize = m.fontSize;
  d.characterSize = m.characterSize;
  d.anchor = m.anchor;
  d.alignment = m.alignment;
  d.rectMin = d.rectMax = d.position.xy();
}

// The world items of a frame, unsorted, and their sort keys.
struct World {
  std::vector<DrawItem>& items;
  size_t used = 0;
  std::vector<WorldEntry>& entries;
  DrawItem& next() { return nextSlot(items, used); }
};

// The item just filled (the last one taken) joins the frame with its sort key.
template <class C>
void addWorld(World& out, const C& c) {
  DrawItem& item = out.items[out.used - 1];
  item.sortingLayer = SortingLayers::order(c.sortingLayerName);
  item.sortingOrder = c.sortingOrder;
  // A NaN depth would break the sort's ordering.
  float z = std::isnan(item.position.z) ? 0.0f : item.position.z;
  out.entries.push_back({item.sortingLayer, item.sortingOrder, z, c.instanceId(), static_cast<uint32_t>(out.used - 1)});
}

// Each live particle is a sprite of its system's name, centred on the particle, sized by its age.
void addParticles(World& out, GameObject& g, const ParticleSystem& ps) {
  const float scale = std::fabs(g.transform()->lossyScale().x);
  int sub = 0;
  for (const ParticleSystem::Particle& p : ps.particles()) {
    DrawItem& d = out.next();
    baseItem(d, DrawKind::Sprite, g);
    d.sprite = ps.sprite;
    d.position = p.position;
    d.rotation = p.rotation;
    const float size = ps.sizeOf(p) * scale;
    d.scale = {size, size};
    d.color = ps.colorOf(p);
    d.rectMin = {p.position.x - size / 2, p.position.y - size / 2};
    d.rectMax = {p.position.x + size / 2, p.position.y + size / 2};
    addWorld(out, ps);
    out.entries.back().sub = ++sub;
  }
}

// The components of g that are a C, in order, without a list made for them.
template <class C, class F>
void eachOf(const GameObject& g, F&& f) {
  for (const auto& e : g.componentEntries())
    if (const C* c = detail::ComponentCast<C>::of(e.component.get(), e.cls)) f(*c);
}

void collectWorld(GameObject& g, World& out) {
  eachOf<SpriteRenderer>(g, [&](const SpriteRenderer& s) {
    if (!s.enabled() || s.sprite.empty()) return;
    spriteItem(out.next(), s);
    addWorld(out, s);
  });
  eachOf<TextMesh>(g, [&](const TextMesh& m) {
    if (!m.enabled() || m.text.empty()) return;
    textMeshItem(out.next(), m);
    addWorld(out, m);
  });
  eachOf<ParticleSystem>(g, [&](const ParticleSystem& ps) {
    if (ps.enabled() && !ps.sprite.empty()) addParticles(out, g, ps);
  });
}

// ---- UI ----

bool drawable(const GameObject* g) { return g && g->activeInHierarchy() && !g->isDestroying(); }

bool hasCanvasAbove(const GameObject& g) {
  const Transform* p = g.transform()->parent();
  return p && p->gameObject()->getComponentInParent<Canvas>();
}

void placeInCanvas(DrawItem& d, const GameObject& g, const Canvas& root) {
  const Transform* ct = root.transform();
  Vector3 cs = ct->lossyScale();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  d.ui = true;
  d.clipped = false;
  d.position = d.position - ct->position();
  d.scale = {div(d.scale.x, cs.x), div(d.scale.y, cs.y)};
  d.sortingOrder = root.sortingOrder;
  d.canvasScale = root.scaleFactor();
  d.rectMin = d.rectMax = d.position.xy();
  if (const UIRect* r = g.getComponent<UIRect>()) {
    float w = r->sizeDelta.x * std::fabs(d.scale.x), h = r->sizeDelta.y * std::fabs(d.scale.y);
    d.rectMin = {d.position.x - w * r->pivot.x, d.position.y - h * r->pivot.y};
    d.rectMax = {d.rectMin.x + w, d.rectMin.y + h};
  }
}

void describeGraphic(DrawItem& d, const Graphic& gr) {
  if (auto* im = componentAs<const Image>(const_cast<Graphic*>(&gr))) {
    d.kind = DrawKind::Image;
    d.sprite = im->sprite;
    d.imageType = im->type;
    d.fillMethod = im->fillMethod;
    d.fillOrigin = im->fillOrigin;
    d.fillClockwise = im->fillClockwise;
    // The field is public and tweened; never hand the renderer a fill outside 0..1.
    d.fillAmount = std::isnan(im->fillAmount) ? 0.0f : mathf::clamp01(im->fillAmount);
    d.preserveAspect = im->preserveAspect;
  } else if (auto* tx = componentAs<const Text>(const_cast<Graphic*>(&gr))) {
    d.kind = DrawKind::Text;
    d.text = tx->text;
    d.fontSize = tx->fontSize;
    d.anchor = tx->alignment;
    d.alignment = tx->lineAlignment();
    d.bold = tx->bold();
    d.lineSpacing = tx->lineSpacing;
    d.wrap = tx->horizontalOverflow == HorizontalWrapMode::Wrap;
    d.bestFit = tx->bestFit;
  }
}

bool emptyText(const Graphic& gr) {
  auto* tx = componentAs<const Text>(const_cast<Graphic*>(&gr));
  return tx && tx->text.empty();
}

void collectCanvas(GameObject& g, const Canvas& root, std::vector<DrawItem>& out, size_t& used) {
  if (!drawable(&g)) return;
  const Canvas* own = g.getComponent<Canvas>();
  if (own && !own->enabled()) return;
  float groupAlpha = CanvasGroup::effectiveAlpha(&g);
  eachOf<Graphic>(g, [&](const Graphic& gr) {
    if (!gr.enabled() || emptyText(gr)) return;
    DrawItem& d = nextSlot(out, used);
    baseItem(d, DrawKind::Graphic, g);
    placeInCanvas(d, g, root);
    d.color = gr.color;
    d.color.a *= groupAlpha;
    describeGraphic(d, gr);
  });
  for (const Transform* c : g.transform()->children()) collectCanvas(*c->gameObject(), root, out, used);
}

std::vector<const Canvas*> rootCanvases(const std::vector<GameObject*>& objects) {
  std::vector<const Canvas*> roots;
  for (const GameObject* g : objects)
    if (drawable(g))
      if (const Canvas* c = g->getComponent<Canvas>(); c && c->enabled() && !hasCanvasAbove(*g)) roots.push_back(c);
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return std::pair(a->sortingOrder, a->instanceId()) < std::pair(b->sortingOrder, b->instanceId());
  });
  return roots;
}

}  // namespace

void SortingLayers::add(const std::string& name, int order) { layerTable()[name] = order; }

bool SortingLayers::has(const std::string& name) { return layerTable().count(name) > 0; }

int SortingLayers::order(const std::string& name) {
  auto& t = layerTable();
  auto it = t.find(name);
  return it == t.end() ? t["Default"] : it->second;
}

void SortingLayers::reset() { layerTable() = {{"Default", 0}}; }

std::vector<DrawItem> DrawList::build() {
  std::vector<DrawItem> out;
  Space space;
  build(out, space);
  return out;
}

void DrawList::build(std::vector<DrawItem>& out, Space& space) {
  // Only read while the list is built: no object is made or freed meanwhile.
  const std::vector<GameObject*>& objects = GameObject::liveObjects();
  space.entries.clear();
  World world{space.items, 0, space.entries};
  for (GameObject* g : objects)
    if (drawable(g)) collectWorld(*g, world);
  // The entries' keys are all different (an id and a particle number each), so sorting their places gives
  // the one order sorting the entries would, without moving whole items about.
  const std::vector<WorldEntry>& entries = space.entries;
  std::vector<uint32_t>& order = space.order;
  order.resize(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return entries[a] < entries[b]; });

  // The world items change places with what the list held, so that both keep their text buffers.
  if (out.size() < entries.size()) out.resize(entries.size());
  size_t used = 0;
  for (uint32_t i : order) std::swap(out[used++], space.items[entries[i].item]);
  for (const Canvas* c : rootCanvases(objects)) collectCanvas(*c->gameObject(), *c, out, used);
  out.resize(used);
}

}  // namespace engine
