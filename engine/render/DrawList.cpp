#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/ClipRect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

// What the list's items were made from, and what else the list depends on, as the last rebuild found it.
struct DrawList::Memory {
  // The component an item shows, with what the item reads of it that the item does not hold.
  struct Source {
    GameObject* object = nullptr;
    const Component* component = nullptr;  // a SpriteRenderer, TextMesh, ParticleSystem or Graphic
    const Canvas* root = nullptr;           // UI: the root canvas
    const UIRect* rect = nullptr;           // UI: the element's rectangle, when it has one
    Vector2 size, sizeDelta, pivot;         // a sprite's size; a UI element's rectangle
    std::string layerName;                  // world: the sorting layer's name
    float groupAlpha = 1;                   // UI: the alpha of the canvas groups above
  };
  // A drawing component left out for its empty sprite or text (it shows once given one), or a particle system.
  struct Watched {
    GameObject* object;
    const Component* component;
    bool (*shows)(const Component&);  // it would draw something now
  };
  struct Clip {
    const ClipRect* clip;
    Vector2 size, offset;
    const ClipRect* follow;
  };
  struct Group {
    const CanvasGroup* group;
    float alpha;
    bool ignoreParents;
  };
  struct Root {
    const Canvas* canvas;
    int order;
    float scale;
  };

  std::vector<Source> world;    // the world's items' sources as they are collected, before sorting
  std::vector<Source> sources;  // the sources of the list's items, in its order
  std::vector<Watched> watched;
  bool particlesDrawn = false;
  std::vector<Clip> clips;
  std::vector<const CanvasGroup*> groupsSeen;
  std::vector<Group> groups;
  std::vector<Root> roots;
  uint64_t structure = 0;  // detail::DrawChanges::structure at the last rebuild
  uint64_t stamp = 0;      // detail::DrawChanges::clock when the list was last brought up to date
  bool valid = false;
  DrawItem scratch;

  void clear() {
    world.clear();
    sources.clear();
    watched.clear();
    particlesDrawn = false;
    clips.clear();
    groupsSeen.clear();
    groups.clear();
    roots.clear();
  }
};

namespace {

std::unordered_map<std::string, int>& layerTable() {
  static std::unordered_map<std::string, int> table{{"Default", 0}};
  return table;
}

// While the draw list system rebuilds its list: what the list's items were made from, so that the next frame
// can tell what changed (DrawList::Memory). Null for a list built on its own.
DrawList::Memory* recording = nullptr;
void clipSeen(const ClipRect& clip);

// The item back to a new item's state, but for the text buffers it keeps: lists are made again every frame,
// and most names and texts fit where the last frame's were.
void resetKeepingBuffers(DrawItem& d) {
  std::string name = std::move(d.name), sprite = std::move(d.sprite), text = std::move(d.text);
  d = DrawItem{};
  name.clear(), sprite.clear(), text.clear();
  d.name = std::move(name), d.sprite = std::move(sprite), d.text = std::move(text);
}

// A slot of the list for the next item, as a new item is but for the text buffers it keeps from an earlier frame.
DrawItem& nextSlot(std::vector<DrawItem>& items, size_t& used) {
  if (used == items.size()) return items.emplace_back(), items[used++];
  DrawItem& d = items[used++];
  resetKeepingBuffers(d);
  return d;
}

void baseItem(DrawItem& d, DrawKind kind, GameObject& g) {
  d.kind = kind;
  d.object = &g;
  d.name = g.name;
  if (const ClipRect* clip = ClipRect::of(g)) {
    d.clipped = true;
    clip->worldRect(d.clipMin, d.clipMax);
    if (recording) clipSeen(*clip);
  }
  const Transform* t = g.transform();
  d.position = t->position();
  d.rotation = t->eulerAngles().z;
  d.scale = t->lossyScale().xy();
}

// ---- world ----

using WorldEntry = detail::DrawSortKey;

// An item's look, what it draws without where, is written once for filling an item and for telling whether
// an item still shows its component as it is: `f(field, value)` either sets the field or compares it.
struct Fill {
  template <class T, class V>
  void operator()(T& field, const V& value) const {
    field = value;
  }
};
struct Compare {
  bool same = true;
  template <class T, class V>
  void operator()(const T& field, const V& value) {
    same = same && field == value;
  }
};

template <class D, class F>
void spriteLook(D& d, const SpriteRenderer& s, F&& f) {
  f(d.sprite, s.sprite);
  f(d.color, s.color);
  f(d.flipX, s.flipX);
  f(d.flipY, s.flipY);
  f(d.textureOffset, s.materialOffsets.empty() ? Vector2{} : s.materialOffsets.front());
}

template <class D, class F>
void textMeshLook(D& d, const TextMesh& m, F&& f) {
  f(d.text, m.text);
  f(d.color, m.color);
  f(d.fontSize, m.fontSize);
  f(d.characterSize, m.characterSize);
  f(d.anchor, m.anchor);
  f(d.alignment, m.alignment);
}

void spriteItem(DrawItem& d, const SpriteRenderer& s) {
  baseItem(d, DrawKind::Sprite, *s.gameObject());
  spriteLook(d, s, Fill{});
  Bounds b = s.bounds();
  d.rectMin = b.min().xy();
  d.rectMax = b.max().xy();
}

void textMeshItem(DrawItem& d, const TextMesh& m) {
  baseItem(d, DrawKind::TextMesh, *m.gameObject());
  textMeshLook(d, m, Fill{});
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
  if (!recording) return;
  DrawList::Memory::Source& src = recording->world.emplace_back();
  src.object = c.gameObject();
  src.component = &c;
  src.layerName = c.sortingLayerName;
  if constexpr (std::is_same_v<C, SpriteRenderer>) src.size = c.size;
}

// Left out for now; `shows` tells when it would draw (it is handed the component as a C).
template <class C>
void watch(GameObject& g, const C& c, bool (*shows)(const Component&)) {
  if (recording) recording->watched.push_back({&g, &c, shows});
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
    if (!s.enabled()) return;
    if (s.sprite.empty()) return watch(g, s, [](const Component& c) { return !static_cast<const SpriteRenderer&>(c).sprite.empty(); });
    spriteItem(out.next(), s);
    addWorld(out, s);
  });
  eachOf<TextMesh>(g, [&](const TextMesh& m) {
    if (!m.enabled()) return;
    if (m.text.empty()) return watch(g, m, [](const Component& c) { return !static_cast<const TextMesh&>(c).text.empty(); });
    textMeshItem(out.next(), m);
    addWorld(out, m);
  });
  eachOf<ParticleSystem>(g, [&](const ParticleSystem& ps) {
    if (!ps.enabled()) return;
    // Particles come and go every frame they fly: a frame that shows some is rebuilt whole, as is the next.
    watch(g, ps, [](const Component& c) {
      auto& p = static_cast<const ParticleSystem&>(c);
      return !p.sprite.empty() && !p.particles().empty();
    });
    if (ps.sprite.empty()) return;
    if (recording && !ps.particles().empty()) recording->particlesDrawn = true;
    addParticles(out, g, ps);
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

template <class D, class F>
void describeGraphic(D& d, const Graphic& gr, F&& f) {
  if (auto* im = componentAs<const Image>(const_cast<Graphic*>(&gr))) {
    f(d.kind, DrawKind::Image);
    f(d.sprite, im->sprite);
    f(d.imageType, im->type);
    f(d.fillMethod, im->fillMethod);
    f(d.fillOrigin, im->fillOrigin);
    f(d.fillClockwise, im->fillClockwise);
    // The field is public and tweened; never hand the renderer a fill outside 0..1.
    f(d.fillAmount, std::isnan(im->fillAmount) ? 0.0f : mathf::clamp01(im->fillAmount));
    f(d.preserveAspect, im->preserveAspect);
  } else if (auto* tx = componentAs<const Text>(const_cast<Graphic*>(&gr))) {
    f(d.kind, DrawKind::Text);
    f(d.text, tx->text);
    f(d.fontSize, tx->fontSize);
    f(d.anchor, tx->alignment);
    f(d.alignment, tx->lineAlignment());
    f(d.bold, tx->bold());
    f(d.lineSpacing, tx->lineSpacing);
    f(d.wrap, tx->horizontalOverflow == HorizontalWrapMode::Wrap);
    f(d.bestFit, tx->bestFit);
  }
}

bool emptyText(const Graphic& gr) {
  auto* tx = componentAs<const Text>(const_cast<Graphic*>(&gr));
  return tx && tx->text.empty();
}

template <class D, class F>
void uiLook(D& d, const Graphic& gr, float groupAlpha, F&& f) {
  Color c = gr.color;
  c.a *= groupAlpha;
  f(d.color, c);
  describeGraphic(d, gr, f);
}

void collectCanvas(GameObject& g, const Canvas& root, std::vector<DrawItem>& out, size_t& used) {
  if (!drawable(&g)) return;
  const Canvas* own = g.getComponent<Canvas>();
  if (own && !own->enabled()) return;
  float groupAlpha = CanvasGroup::effectiveAlpha(&g, recording ? &recording->groupsSeen : nullptr);
  eachOf<Graphic>(g, [&](const Graphic& gr) {
    if (!gr.enabled()) return;
    if (emptyText(gr)) return watch(g, gr, [](const Component& c) { return !emptyText(static_cast<const Graphic&>(c)); });
    DrawItem& d = nextSlot(out, used);
    baseItem(d, DrawKind::Graphic, g);
    placeInCanvas(d, g, root);
    uiLook(d, gr, groupAlpha, Fill{});
    if (!recording) return;
    DrawList::Memory::Source& src = recording->sources.emplace_back();
    src.object = &g;
    src.component = &gr;
    src.root = &root;
    src.rect = g.getComponent<UIRect>();
    if (src.rect) src.sizeDelta = src.rect->sizeDelta, src.pivot = src.rect->pivot;
    src.groupAlpha = groupAlpha;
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
  if (recording)
    for (const Canvas* c : roots) recording->roots.push_back({c, c->sortingOrder, c->scaleFactor()});
  return roots;
}

void clipSeen(const ClipRect& clip) {
  // The clip and those whose rectangle it takes (ClipRect::follow).
  for (const ClipRect* c = &clip; c;) {
    for (const DrawList::Memory::Clip& k : recording->clips)
      if (k.clip == c) return;
    const ClipRect* next = c->follow.get();
    recording->clips.push_back({c, c->size, c->offset, next});
    c = next == c ? nullptr : next;
  }
}

}  // namespace

void SortingLayers::add(const std::string& name, int order) {
  layerTable()[name] = order;
  detail::DrawChanges::structureChanged();
}

bool SortingLayers::has(const std::string& name) { return layerTable().count(name) > 0; }

int SortingLayers::order(const std::string& name) {
  auto& t = layerTable();
  auto it = t.find(name);
  return it == t.end() ? t["Default"] : it->second;
}

void SortingLayers::reset() {
  layerTable() = {{"Default", 0}};
  detail::DrawChanges::structureChanged();
}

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
  if (recording)
    for (uint32_t i : order) recording->sources.push_back(std::move(recording->world[entries[i].item]));
  for (const Canvas* c : rootCanvases(objects)) collectCanvas(*c->gameObject(), *c, out, used);
  out.resize(used);
}

DrawList::DrawList() : memory_(std::make_unique<Memory>()) {}
DrawList::~DrawList() = default;

void DrawList::onFrame() {
  ++frame_;
  changed_.clear();
  rebuilt_ = !refresh();
  Memory& m = *memory_;
  if (rebuilt_) {
    changed_.clear();
    m.clear();
    recording = &m;
    build(items_, space_);
    recording = nullptr;
    // A group above many elements is met on each of their walks: keep it once.
    std::sort(m.groupsSeen.begin(), m.groupsSeen.end());
    m.groupsSeen.erase(std::unique(m.groupsSeen.begin(), m.groupsSeen.end()), m.groupsSeen.end());
    for (const CanvasGroup* g : m.groupsSeen) m.groups.push_back({g, g->alpha, g->ignoreParentGroups});
    m.structure = detail::DrawChanges::structure;
    m.valid = true;
  }
  m.stamp = detail::DrawChanges::clock;
}

namespace {
float sortDepth(const DrawItem& d) { return std::isnan(d.position.z) ? 0.0f : d.position.z; }

// The last frame's item shows its source as it is now: nothing above it moved and its look is the same.
bool unchanged(const DrawList::Memory::Source& src, const DrawItem& last, uint64_t stamp) {
  const GameObject& g = *src.object;
  if (g.transform()->movedSince(stamp) || last.name != g.name) return false;
  Compare same;
  if (last.ui) {
    if (src.rect && (src.rect->sizeDelta != src.sizeDelta || src.rect->pivot != src.pivot)) return false;
    uiLook(last, static_cast<const Graphic&>(*src.component), src.groupAlpha, same);
  } else if (last.kind == DrawKind::Sprite) {
    auto& s = static_cast<const SpriteRenderer&>(*src.component);
    if (s.size != src.size) return false;
    spriteLook(last, s, same);
    same(last.sortingOrder, s.sortingOrder);
    same(src.layerName, s.sortingLayerName);
  } else {
    auto& m = static_cast<const TextMesh&>(*src.component);
    textMeshLook(last, m, same);
    same(last.sortingOrder, m.sortingOrder);
    same(src.layerName, m.sortingLayerName);
  }
  return same.same;
}

// Makes the item again from its source into `fresh`, as a rebuild would; false when the whole list has to be
// rebuilt instead: the item went, or it changes its place in the drawing order.
// The source's own copies of what the item does not hold are brought up to date with it.
bool remake(DrawList::Memory::Source& src, const DrawItem& last, DrawItem& fresh) {
  GameObject& g = *src.object;
  resetKeepingBuffers(fresh);
  if (last.ui) {
    auto& gr = static_cast<const Graphic&>(*src.component);
    if (emptyText(gr)) return false;
    if (src.rect) src.sizeDelta = src.rect->sizeDelta, src.pivot = src.rect->pivot;
    baseItem(fresh, DrawKind::Graphic, g);
    placeInCanvas(fresh, g, *src.root);
    uiLook(fresh, gr, src.groupAlpha, Fill{});
    return true;
  }
  const std::string* layer;
  if (last.kind == DrawKind::Sprite) {
    auto& s = static_cast<const SpriteRenderer&>(*src.component);
    if (s.sprite.empty()) return false;
    spriteItem(fresh, s);
    src.size = s.size;
    fresh.sortingOrder = s.sortingOrder;
    layer = &s.sortingLayerName;
  } else {
    auto& m = static_cast<const TextMesh&>(*src.component);
    if (m.text.empty()) return false;
    textMeshItem(fresh, m);
    fresh.sortingOrder = m.sortingOrder;
    layer = &m.sortingLayerName;
  }
  // World items keep their places while their layer, order and depth stay.
  fresh.sortingLayer = last.sortingLayer;
  return *layer == src.layerName && fresh.sortingOrder == last.sortingOrder && sortDepth(fresh) == sortDepth(last);
}
}  // namespace

bool DrawList::refresh() {
  Memory& m = *memory_;
  if (!m.valid || m.particlesDrawn || m.structure != detail::DrawChanges::structure) return false;
  for (const Memory::Root& r : m.roots)
    if (r.canvas->sortingOrder != r.order || r.canvas->scaleFactor() != r.scale) return false;
  for (const Memory::Clip& c : m.clips)
    if (c.clip->size != c.size || c.clip->offset != c.offset || c.clip->follow.get() != c.follow ||
        c.clip->transform()->movedSince(m.stamp))
      return false;
  for (const Memory::Group& g : m.groups)
    if (g.group->alpha != g.alpha || g.group->ignoreParentGroups != g.ignoreParents) return false;
  for (const Memory::Watched& w : m.watched)
    if (drawable(w.object) && w.component->enabled() && w.shows(*w.component)) return false;
  DrawItem& fresh = m.scratch;
  for (size_t i = 0; i < items_.size(); ++i) {
    Memory::Source& src = m.sources[i];
    DrawItem& last = items_[i];
    if (!drawable(src.object) || !src.component->enabled()) return false;
    if (unchanged(src, last, m.stamp)) continue;
    if (!remake(src, last, fresh)) return false;
    // Compared and kept without their objects, which are the same.
    fresh.object.reset();
    Ref<GameObject> object = std::move(last.object);
    if (!(fresh == last)) {
      std::swap(fresh, last);
      changed_.push_back(static_cast<uint32_t>(i));
    }
    last.object = std::move(object);
  }
  return true;
}

}  // namespace engine
