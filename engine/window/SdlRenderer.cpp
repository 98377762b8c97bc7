#include "engine/window/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <map>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/DirectBlend.h"
#include "engine/window/FillRegion.h"
#include "engine/window/ShapeMesh.h"

namespace engine {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(std::isnan(v) ? 0 : v) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// Shape cache keys of the two built-in styles; sprite names never hold a control character.
const char* const kPlaceholderKey = "\x01placeholder";
const char* const kPlainKey = "\x01plain";

const SpriteStyle& placeholderStyle() {
  static const SpriteStyle s = [] {
    SpriteStyle p;
    p.fill = Color::clear();
    p.outline = {1, 0, 1, 1};
    p.outlineWidth = 0.12f;
    return p;
  }();
  return s;
}

const SpriteStyle& plainStyle() {
  static const SpriteStyle s;
  return s;
}

// The sprite's size before the transform's scale: the renderer's own size when it has one.
Vector2 naturalSize(const DrawItem& item) {
  if (const GameObject* g = item.object.get())
    for (const SpriteRenderer* s : g->getComponents<SpriteRenderer>())
      if (s->sprite == item.sprite) return s->localSize();
  return {1, 1};
}

// Shrinks min..max about its centre to the aspect (width over height).
void fitAspect(Vector2& min, Vector2& max, float aspect) {
  float w = max.x - min.x, h = max.y - min.y;
  if (w <= 0 || h <= 0 || aspect <= 0) return;
  Vector2 mid = (min + max) * 0.5f;
  if (w / h > aspect) w = h * aspect;
  else h = w / aspect;
  min = {mid.x - w / 2, mid.y - h / 2};
  max = {mid.x + w / 2, mid.y + h / 2};
}

// The output pixels around min..max once placed (turned, mirrored).
void placedBounds(Vector2 min, Vector2 max, const Placement& p, Vector2& lo, Vector2& hi) {
  lo = {INFINITY, INFINITY};
  hi = {-INFINITY, -INFINITY};
  for (Vector2 corner : {min, max, Vector2{min.x, max.y}, Vector2{max.x, min.y}}) {
    Vector2 at = p.apply(corner);
    lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
    hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
  }
}

bool filled(const DrawItem& item) { return item.kind == DrawKind::Image && item.imageType == Image::Type::Filled; }

Mesh texturedQuad(Vector2 min, Vector2 max, Color tint) {
  MeshVertex a{min, tint, {0, 1}}, b{{max.x, min.y}, tint, {1, 1}}, c{max, tint, {1, 0}}, d{{min.x, max.y}, tint, {0, 0}};
  return {a, b, c, a, c, d};
}

// The quad of a picture slid by a texture offset: up to four pieces, each showing the part of the picture
// that wraps round into it (uv runs from min to max as in texturedQuad, v down).
Mesh wrappedQuad(Vector2 min, Vector2 max, Color tint, Vector2 offset) {
  struct Span {
    float from, to, t0, t1;  // a stretch of the quad (fractions) and the texture coordinates it shows
  };
  const auto spans = [](float o) {
    const float f = o - std::floor(o);
    std::vector<Span> out;
    if (f <= 0)
      out.push_back({0, 1, 0, 1});
    else
      out = {{0, 1 - f, f, 1}, {1 - f, 1, 0, f}};
    return out;
  };
  Mesh m;
  const Vector2 size = max - min;
  for (const Span& sx : spans(offset.x))
    for (const Span& sy : spans(offset.y)) {
      const float x0 = min.x + size.x * sx.from, x1 = min.x + size.x * sx.to;
      const float y0 = min.y + size.y * sy.from, y1 = min.y + size.y * sy.to;
      MeshVertex a{{x0, y0}, tint, {sx.t0, 1 - sy.t0}}, b{{x1, y0}, tint, {sx.t1, 1 - sy.t0}};
      MeshVertex c{{x1, y1}, tint, {sx.t1, 1 - sy.t1}}, d{{x0, y1}, tint, {sx.t0, 1 - sy.t1}};
      m.insert(m.end(), {a, b, c, a, c, d});
    }
  return m;
}

bool slid(const DrawItem& item) {
  const auto frac = [](float v) { return v - std::floor(v); };
  return frac(item.textureOffset.x) > 0 || frac(item.textureOffset.y) > 0;
}

// Where the text block goes for an anchor: inside the rectangle (UI), or around the point (text meshes).
void anchorBlock(TextAnchor anchor, Vector2 rmin, Vector2 rmax, Vector2 size, Vector2& min, Vector2& max) {
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float x = col == 0 ? rmin.x : col == 1 ? (rmin.x + rmax.x - size.x) / 2 : rmax.x - size.x;
  float top = row == 0 ? rmax.y : row == 1 ? (rmin.y + rmax.y + size.y) / 2 : rmin.y + size.y;
  min = {x, top - size.y};
  max = {x + size.x, top};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SpriteTable& table, SDL_Surface* output)
    : renderer_(renderer),
      table_(table),
      output_(output) {
  SDL_RendererInfo info;
  separateTriangles_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  blendsDirectly_ = separateTriangles_ && DirectBlend::available() && (output_ || SDL_RenderGetWindow(renderer_));
  texts_ = std::make_unique<TextCache>(renderer, TextCache::kDefaultEntries, blendsDirectly_);
  shapes_ = std::make_unique<ShapeCache>(renderer, separateTriangles_ ? 1 : 8, 512, ShapeCache::kMaxBytes,
                                         blendsDirectly_);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [file, texture] : images_)
    if (texture) SDL_DestroyTexture(texture);
}

void SdlRenderer::render() {
  DrawList::build(frameItems_, frameSpace_);
  render(frameItems_);
}

void SdlRenderer::render(const std::vector<DrawItem>& items) {
  beginFrame();
  const Camera* camera = Camera::main();
  placeAreas(camera);
  clear(camera);
  for (const DrawItem& item : items) drawItem(item, camera);
  finishDeferred();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SdlRenderer::Area SdlRenderer::Area::meet(const Area& o) const {
  Area a{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return a.empty() ? Area{} : a;
}

void SdlRenderer::Area::add(const Area& o) {
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  *this = {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

SdlRenderer::Area SdlRenderer::boundsOf(const DrawItem& item, const Camera* camera) {
  Area a;
  measuring_ = &a;
  drawItem(item, camera);
  measuring_ = nullptr;
  return a;
}

std::vector<SdlRenderer::Area> SdlRenderer::measure(const std::vector<DrawItem>& items) {
  beginFrame();
  const Camera* camera = Camera::main();
  placeAreas(camera);
  std::vector<Area> out;
  out.reserve(items.size());
  for (const DrawItem& item : items) out.push_back(boundsOf(item, camera));
  return out;
}

SdlRenderer::View SdlRenderer::viewOf(const Camera* camera) const {
  View v;
  v.width = outputWidth_;
  v.height = outputHeight_;
  if (camera) {
    v.camera = true;
    v.position = camera->transform()->position();
    v.rotation = camera->transform()->eulerAngles().z;
    v.size = camera->orthographicSize;
    v.background = camera->backgroundColor;
    v.rect = camera->rect;
  }
  return v;
}

void SdlRenderer::beginFrame() {
  SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
  box_ = Letterbox::fit(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
  direct_ = nullptr;
  if (!blendsDirectly_ || SDL_GetRenderTarget(renderer_)) return;
  // A window's renderer draws into the window's surface, made again when the window is resized.
  SDL_Surface* s = output_;
  if (!s) s = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
  if (s && s->w == outputWidth_ && s->h == outputHeight_ && DirectBlend::canDrawOn(s)) direct_ = s;
}

std::vector<SdlRenderer::Area> SdlRenderer::renderChanges(const DrawList& list, Redraw redraw) {
  const uint64_t updates = updates_;
  const bool follows = last_.valid && followed_ == &list && list.frame() == followedFrame_ + 1 && !list.rebuiltWhole() &&
                       last_.items.size() == list.items().size();
  std::vector<Area> drawn = follows ? renderListed(list, redraw) : renderChanges(list.items(), redraw);
  // The last frame is this frame of the list only when it was kept.
  followed_ = updates_ != updates ? &list : nullptr;
  followedFrame_ = list.frame();
  return drawn;
}

std::vector<SdlRenderer::Area> SdlRenderer::renderListed(const DrawList& list, Redraw redraw) {
  const std::vector<DrawItem>& items = list.items();
  beginFrame();
  const Camera* camera = Camera::main();
  if (!(viewOf(camera) == last_.view)) return renderChanges(items, redraw);
  placeAreas(camera);
  // The items the list did not change are the last frame's, in the same places.
  std::vector<Area> dirty;
  for (const uint32_t i : list.changed()) {
    const Area now = boundsOf(items[i], camera);
    dirty.push_back(now);
    dirty.push_back(last_.bounds[i]);
    last_.bounds[i] = now;
    last_.items[i] = items[i];
  }
  ++updates_;
  return drawChanged(items, last_.bounds, std::move(dirty), false, redraw, camera);
}

std::vector<SdlRenderer::Area> SdlRenderer::drawChanged(const std::vector<DrawItem>& items, std::vector<Area>& bounds,
                                                        std::vector<Area> dirty, bool full, Redraw redraw,
                                                        const Camera* camera) {
  const Area screen = screen_;
  if (!full && redraw == Redraw::Whole) {
    full = !mergeAreas(dirty, screen).empty();
    if (!full) return {};
  }
  if (full) {
    render(items);
    for (size_t i = 0; i < items.size(); ++i) bounds[i] = boundsOf(items[i], camera);
    return {Area{0, 0, outputWidth_, outputHeight_}};
  }
  dirty = mergeAreas(dirty, screen);
  for (const Area& a : dirty) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    fillBackground(a, camera);
    drawing_ = a;
    clippedFor_ = -1;
    for (size_t i = 0; i < items.size(); ++i)
      if (!bounds[i].meet(a).empty()) drawItem(items[i], camera);
    finishDeferred();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return dirty;
}

std::vector<SdlRenderer::Area> SdlRenderer::renderChanges(const std::vector<DrawItem>& items, Redraw redraw) {
  beginFrame();
  const Camera* camera = Camera::main();
  const View view = viewOf(camera);
  placeAreas(camera);

  // Each item is known by its object and how many items of that object came before it. The lists are kept
  // from frame to frame (with the last frame's), so that a frame allocates next to nothing.
  std::vector<std::pair<const void*, int>>& keys = keys_;
  countItemsPerObject(items, keys);
  std::vector<Area>& bounds = bounds_;
  bounds.assign(items.size(), Area{});
  std::vector<Area> dirty;
  bool full = !last_.valid || !(view == last_.view);
  if (!full) {
    // Most frames list the same items in the same places as the last: an item is looked for at its own
    // place first, and the look-up by key is made only when one is not there.
    std::map<std::pair<const void*, int>, size_t> before;
    bool indexed = false;
    auto lastPlaceOf = [&](size_t i) -> std::optional<size_t> {
      if (i < last_.keys.size() && last_.keys[i] == keys[i]) return i;
      if (!indexed) {
        for (size_t j = 0; j < last_.keys.size(); ++j) before[last_.keys[j]] = j;
        indexed = true;
      }
      auto it = before.find(keys[i]);
      if (it == before.end()) return std::nullopt;
      return it->second;
    };
    std::vector<bool> matched(last_.keys.size(), false);
    size_t order = 0;
    for (size_t i = 0; i < items.size() && !full; ++i) {
      const std::optional<size_t> place = lastPlaceOf(i);
      if (!place) {
        bounds[i] = boundsOf(items[i], camera);
        dirty.push_back(bounds[i]);
        continue;
      }
      const size_t j = *place;
      matched[j] = true;
      // Two items that swapped places in the drawing order change the picture where they overlap.
      if (j + 1 < order) full = true;
      order = j + 1;
      if (items[i] == last_.items[j]) {
        bounds[i] = last_.bounds[j];
        continue;
      }
      bounds[i] = boundsOf(items[i], camera);
      dirty.push_back(bounds[i]);
      dirty.push_back(last_.bounds[j]);
    }
    for (size_t j = 0; j < matched.size(); ++j)
      if (!matched[j]) dirty.push_back(last_.bounds[j]);
  }
  dirty = drawChanged(items, bounds, std::move(dirty), full, redraw, camera);
  // Through the GPU a frame with no change on the screen is not drawn, and the last frame stays as it was.
  if (dirty.empty() && redraw == Redraw::Whole) return {};
  last_.valid = true;
  last_.view = view;
  last_.items = items;  // element by element, into the last frame's items and their text buffers
  std::swap(last_.keys, keys_);
  std::swap(last_.bounds, bounds_);
  ++updates_;
  return dirty;
}

void SdlRenderer::countItemsPerObject(const std::vector<DrawItem>& items, std::vector<std::pair<const void*, int>>& keys) {
  keys.resize(items.size());
  // An open table of objects and their counts, at least twice the items' number, so that a look-up meets
  // few others; an object's place is taken from the high bits of its address times a large odd number.
  int bits = 4;
  while ((size_t{1} << bits) < 2 * items.size()) ++bits;
  const size_t mask = (size_t{1} << bits) - 1;
  seen_.assign(mask + 1, {nullptr, 0});
  int gone = 0;  // items whose object is gone count as one object's
  for (size_t i = 0; i < items.size(); ++i) {
    const void* object = items[i].object.get();
    if (!object) {
      keys[i] = {nullptr, gone++};
      continue;
    }
    size_t k = static_cast<size_t>(reinterpret_cast<uintptr_t>(object) * 0x9E3779B97F4A7C15ull >> (64 - bits));
    while (seen_[k].first && seen_[k].first != object) k = (k + 1) & mask;
    seen_[k].first = object;
    keys[i] = {object, seen_[k].second++};
  }
}

std::vector<SdlRenderer::Area> SdlRenderer::mergeAreas(const std::vector<Area>& areas, const Area& within) {
  std::vector<Area> out;
  // Areas that overlap become one; so may the one that results with others.
  const auto absorbOverlaps = [&out](Area& m) {
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t k = 0; k < out.size(); ++k)
        if (!out[k].meet(m).empty()) {
          m.add(out[k]);
          out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
          merged = true;
          break;
        }
    }
  };
  for (const Area& a : areas) {
    Area m = a.meet(within);
    if (m.empty()) continue;
    absorbOverlaps(m);
    out.push_back(m);
  }
  // Many small areas cost more in calls than a few around them: the two whose joining adds the fewest
  // pixels are joined, again and again (an area around all of them would draw much of the screen when the
  // changes lie at its far ends).
  const auto pixels = [](const Area& a) { return static_cast<int64_t>(a.x1 - a.x0) * (a.y1 - a.y0); };
  while (out.size() > kMostAreas) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j) {
        Area u = out[i];
        u.add(out[j]);
        const int64_t more = pixels(u) - pixels(out[i]) - pixels(out[j]);
        if (more < best) best = more, bi = i, bj = j;
      }
    Area m = out[bi];
    m.add(out[bj]);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(bi));
    // The joined area may now overlap others: those join it too.
    absorbOverlaps(m);
    out.push_back(m);
  }
  return out;
}

void SdlRenderer::placeAreas(const Camera* camera) {
  screen_ = {static_cast<int>(std::floor(box_.x)), static_cast<int>(std::floor(box_.y)),
             static_cast<int>(std::ceil(box_.x + box_.width)), static_cast<int>(std::ceil(box_.y + box_.height))};
  world_ = screen_;
  if (camera && !(camera->rect == Camera::Rect{})) {
    Camera::Rect r = camera->pixelRect();
    // Window y runs down: the rect's top edge is its higher screen y.
    Vector2 tl = box_.toWindow({r.x, r.y + r.height}), br = box_.toWindow({r.x + r.width, r.y});
    world_ = screen_.meet({static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                           static_cast<int>(std::lround(br.x)), static_cast<int>(std::lround(br.y))});
  }
}

void SdlRenderer::fillBackground(const Area& area, const Camera* camera) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const Area whole{0, 0, outputWidth_, outputHeight_};
  const Area view = area.meet(world_);
  // A clear where it covers the whole output: a software GL driver does that for far less than a filled
  // rectangle.
  finishDeferred();
  auto fill = [&](const Area& a, SDL_Color c) {
    if (direct_) {
      SDL_RenderFlush(renderer_);
      return DirectBlend::fill(direct_, a.x0, a.y0, a.x1, a.y1, SDL_MapRGBA(direct_->format, c.r, c.g, c.b, 255));
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect r{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
    if (a == whole) SDL_RenderClear(renderer_);
    else SDL_RenderFillRect(renderer_, &r);
  };
  // The bars, and the screen around the camera's rect, are black.
  if (!(view == area)) fill(area, {0, 0, 0, 255});
  if (view.empty()) return;
  const SDL_Color c = toSdl(camera ? camera->backgroundColor : Color::black());
  if (direct_) deferFill(view, SDL_MapRGBA(direct_->format, c.r, c.g, c.b, 255));
  else fill(view, c);
}

void SdlRenderer::deferFill(const Area& area, uint32_t pixel) {
  Deferred& d = deferred_;
  d.active = true;
  d.area = area;
  d.pixel = pixel;
  d.columns = (area.x1 - area.x0 + kDeferredTile - 1) / kDeferredTile;
  d.rows = (area.y1 - area.y0 + kDeferredTile - 1) / kDeferredTile;
  d.filled.assign(static_cast<size_t>(d.columns) * static_cast<size_t>(d.rows), 0);
  d.filledCount = 0;
}

void SdlRenderer::Deferred::tilesOf(const Area& m, int& c0, int& c1, int& r0, int& r1) const {
  c0 = (m.x0 - area.x0) / kDeferredTile, c1 = (m.x1 - 1 - area.x0) / kDeferredTile;
  r0 = (m.y0 - area.y0) / kDeferredTile, r1 = (m.y1 - 1 - area.y0) / kDeferredTile;
}

SdlRenderer::Area SdlRenderer::Deferred::tiles(int r, int c, int end) const {
  return Area{area.x0 + c * kDeferredTile, area.y0 + r * kDeferredTile, area.x0 + end * kDeferredTile,
              area.y0 + (r + 1) * kDeferredTile}
      .meet(area);
}

void SdlRenderer::fillDeferred(const Area& area) {
  Deferred& d = deferred_;
  if (!d.active) return;
  const Area m = area.meet(d.area);
  if (m.empty()) return;
  int c0, c1, r0, r1;
  d.tilesOf(m, c0, c1, r0, r1);
  bool flushed = false;
  for (int r = r0; r <= r1; ++r) {
    uint8_t* row = d.filled.data() + static_cast<size_t>(r) * static_cast<size_t>(d.columns);
    for (int c = c0; c <= c1;) {
      if (row[c]) {
        ++c;
        continue;
      }
      // The tiles still to fill next to each other in the row, in one go.
      int end = c;
      while (end <= c1 && !row[end]) row[end++] = 1;
      d.filledCount += static_cast<size_t>(end - c);
      if (!flushed) SDL_RenderFlush(renderer_), flushed = true;
      const Area tiles = d.tiles(r, c, end);
      DirectBlend::fill(direct_, tiles.x0, tiles.y0, tiles.x1, tiles.y1, d.pixel);
      c = end;
    }
  }
}

void SdlRenderer::fillDeferred(Vector2 lo, Vector2 hi, float margin) {
  if (!deferred_.active) return;
  const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  fillDeferred(Area{whole(std::floor(lo.x - margin)), whole(std::floor(lo.y - margin)), whole(std::ceil(hi.x + margin)) + 1,
                    whole(std::ceil(hi.y + margin)) + 1});
}

void SdlRenderer::finishDeferred() {
  if (!deferred_.active) return;
  fillDeferred(deferred_.area);
  deferred_.active = false;
}

void SdlRenderer::clear(const Camera* camera) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawing_ = {0, 0, outputWidth_, outputHeight_};
  fillBackground(drawing_, camera);
  clippedFor_ = -1;
}

bool SdlRenderer::clipFor(bool ui) {
  const Area a = drawing_.meet(ui ? screen_ : world_);
  if (a.empty()) return false;
  if (clippedFor_ != static_cast<int>(ui)) {
    // Nothing spills onto the bars, nor the world past the camera's rect.
    SDL_Rect r{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
    SDL_RenderSetClipRect(renderer_, &r);
    clippedFor_ = static_cast<int>(ui);
    clip_ = base_ = a;
  }
  return true;
}

bool SdlRenderer::clipTo(const Area& a) {
  if (a.empty()) return false;
  // Set only when it changes: the pieces of a board share their clip, drawn one after another.
  if (!(a == clip_)) {
    SDL_Rect r{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = a;
  }
  return true;
}

void SdlRenderer::drawItem(const DrawItem& item, const Camera* camera) {
  if (!item.ui && !camera) {
    if (!warnedNoCamera_) log::warning("renderer: no camera; world sprites and text meshes are not drawn");
    warnedNoCamera_ = true;
    return;
  }
  // Fully transparent: nothing to draw (a faded-out tint still covers the board).
  if (item.color.a <= 0) return;
  if (!measuring_ && !clipFor(item.ui)) return;
  Area window;
  const bool clipped = item.clipped && !item.ui;
  if (clipped) {
    window = clipArea(item, *camera);
    if (window.empty()) return;
  }
  if (!measuring_ && !clipTo(clipped ? base_.meet(window) : base_)) return;
  Placement p = item.ui ? uiPlacement(item) : worldPlacement(item, *camera);
  switch (item.kind) {
    case DrawKind::Sprite: drawSprite(item, p); break;
    case DrawKind::TextMesh:
    case DrawKind::Text: drawText(item, p); break;
    case DrawKind::Image:
    case DrawKind::Graphic: drawImage(item, p); break;
  }
  if (measuring_ && clipped) *measuring_ = measuring_->meet(window);
}

SdlRenderer::Area SdlRenderer::clipArea(const DrawItem& item, const Camera& camera) const {
  auto window = [&](Vector2 w) { return box_.toWindow(camera.worldToScreenPoint({w.x, w.y, 0}).xy()); };
  const Vector2 a = window(item.clipMin), b = window(item.clipMax);
  return Area{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
              static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))}
      .meet(world_);
}

Placement SdlRenderer::worldPlacement(const DrawItem& item, const Camera& camera) const {
  float r = item.rotation * mathf::Deg2Rad;
  Vector3 ex{std::cos(r), std::sin(r), 0}, ey{-std::sin(r), std::cos(r), 0};
  auto window = [&](Vector3 w) { return box_.toWindow(camera.worldToScreenPoint(w).xy()); };
  Vector2 o = window(item.position);
  return {o, window(item.position + ex) - o, window(item.position + ey) - o};
}

Placement SdlRenderer::uiPlacement(const DrawItem& item) const {
  Vector2 screen{item.position.x * item.canvasScale + Screen::width * 0.5f,
                 item.position.y * item.canvasScale + Screen::height * 0.5f};
  float k = item.canvasScale * box_.scale, r = item.rotation * mathf::Deg2Rad;
  float c = std::cos(r) * k, s = std::sin(r) * k;
  // A negative scale mirrors the element about its pivot.
  return {box_.toWindow(screen), Vector2{c, -s} * sign(item.scale.x), Vector2{-s, -c} * sign(item.scale.y)};
}

void SdlRenderer::drawSprite(const DrawItem& item, const Placement& placement) {
  Placement p = placement;
  Vector2 size = naturalSize(item);
  if ((item.scale.x < 0) != item.flipX) p.ax = p.ax * -1;
  if ((item.scale.y < 0) != item.flipY) p.ay = p.ay * -1;
  Vector2 half{std::fabs(size.x * item.scale.x) / 2, std::fabs(size.y * item.scale.y) / 2};
  std::string key;
  const SpriteStyle& style = styleOf(item.sprite, key);
  drawStyle(item, key, style, half * -1, half, p);
}

void SdlRenderer::drawImage(const DrawItem& item, const Placement& p) {
  Vector2 pos = item.position.xy();
  Vector2 min = item.rectMin - pos, max = item.rectMax - pos;
  std::string key = kPlainKey;
  const SpriteStyle& style = item.sprite.empty() ? plainStyle() : styleOf(item.sprite, key);
  if (item.preserveAspect) {
    SDL_Texture* t = style.image.empty() ? nullptr : imageOf(style, item.sprite);
    int tw = 1, th = 1;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    fitAspect(min, max, static_cast<float>(tw) / std::max(1, th));
  }
  drawStyle(item, key, style, min, max, p);
}

void SdlRenderer::drawStyle(const DrawItem& item, const std::string& key, const SpriteStyle& style, Vector2 min,
                            Vector2 max, const Placement& p) {
  std::vector<FillRegion::Polygon> pieces;
  if (filled(item)) {
    pieces = FillRegion::pieces(item.fillMethod, item.fillOrigin, item.fillClockwise, item.fillAmount);
    if (pieces.empty()) return;
  }
  if (!onOutput(min, max, p)) return;
  if (measuring_) return grow(min, max, p);
  if (!filled(item) && plainRectangle(style)) return drawPlain(style, item.color, min, max, p);
  SDL_Texture* texture = style.image.empty() ? nullptr : imageOf(style, item.sprite);
  const SpriteStyle& shape = style.image.empty() || texture ? style : placeholderStyle();
  bool blended = false;
  if (!texture) {
    int w = static_cast<int>(std::lround((max.x - min.x) * p.ax.magnitude()));
    int h = static_cast<int>(std::lround((max.y - min.y) * p.ay.magnitude()));
    ShapeCache::Picture* picture = shapes_->get(&shape == &style ? key : kPlaceholderKey, shape, w, h);
    if (!picture) return;
    if (filled(item)) {
      const Mesh mesh = FillRegion::clip(texturedQuad(min, max, item.color), min, max, pieces);
      if (!drawFilled(*picture, mesh, p)) {
        if (!(texture = shapes_->texture(*picture))) return;
        drawTexturedMesh(texture, mesh, p);
      }
      if (!shape.label.empty()) drawLabel(shape, item.color, min, max, p);
      return;
    }
    blended = !slid(item) && (blendDirect(picture->pixels, min, max, p, item.color, picture->runs.get()) ||
                              drawTurned(picture->pixels, min, max, p, item.color, picture->blocks.get()));
    if (!blended && !(texture = shapes_->texture(*picture))) return;
  }
  if (filled(item))
    drawTexturedMesh(texture, FillRegion::clip(texturedQuad(min, max, item.color), min, max, pieces), p);
  else if (slid(item))
    drawTexturedMesh(texture, wrappedQuad(min, max, item.color, item.textureOffset), p);
  else if (!blended)
    drawTexture(texture, min, max, p, item.color);
  if (!shape.label.empty()) drawLabel(shape, item.color, min, max, p);
}

bool SdlRenderer::plainRectangle(const SpriteStyle& style) {
  return style.image.empty() && style.shape == SpriteShape::Square && style.parts.empty() &&
         (style.outlineWidth <= 0 || style.outline.a <= 0) && style.label.empty();
}

void SdlRenderer::drawPlain(const SpriteStyle& style, Color tint, Vector2 min, Vector2 max, const Placement& p) {
  Mesh mesh;
  ShapeMesh::build(style, min, max, tint, p.pixelsPerUnit(), mesh);
  if (mesh.empty()) return;
  if (fillDirect(mesh, p)) return;
  std::vector<SDL_Vertex> verts;
  ShapeCache::appendVertices(mesh, p, false, separateTriangles_, verts);
  fillDeferredUnder(verts);
  // Opaque: written over what is there, which a software GL driver does without reading it first.
  const bool opaque = std::all_of(verts.begin(), verts.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

bool SdlRenderer::fillDirect(const Mesh& mesh, const Placement& p) {
  if (!direct_ || p.ax.y != 0 || p.ay.x != 0) return false;
  const Color c = mesh.front().color;
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const MeshVertex& v : mesh) {
    if (!(v.color == c)) return false;
    const Vector2 at = p.apply(v.position);
    lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
    hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
  }
  // Only a rectangle that covers the whole clip with a pixel to spare, where SDL's triangles would cover
  // every pixel once: a background behind a changed area (its edges are left to SDL).
  if (lo.x > clip_.x0 - 1 || lo.y > clip_.y0 - 1 || hi.x < clip_.x1 + 1 || hi.y < clip_.y1 + 1) return false;
  const SDL_Color k = toSdl(c);
  const uint32_t argb = static_cast<uint32_t>(k.a) << 24 | k.r << 16 | k.g << 8 | k.b;
  // Over the whole deferred background before any of it is filled: only its pixel changes, the same as the
  // area's pixels would.
  if (deferred_.active && deferred_.filledCount == 0 && clip_ == deferred_.area) {
    deferred_.pixel = k.a == 255 ? SDL_MapRGBA(direct_->format, k.r, k.g, k.b, k.a) : DirectBlend::blendPixel(argb, deferred_.pixel);
    return true;
  }
  fillDeferred(clip_);
  SDL_RenderFlush(renderer_);
  if (k.a == 255)
    DirectBlend::fill(direct_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, SDL_MapRGBA(direct_->format, k.r, k.g, k.b, k.a));
  else
    DirectBlend::blendColour(direct_, clip_.x0, clip_.y0, clip_.x1, clip_.y1, argb);
  return true;
}

void SdlRenderer::drawLabel(const SpriteStyle& style, Color tint, Vector2 min, Vector2 max, const Placement& p) {
  float ppu = p.pixelsPerUnit();
  TextStyle ts;
  ts.bold = true;
  ts.pixelSize = static_cast<int>(std::lround(std::min(max.x - min.x, max.y - min.y) * style.size * 0.45f * ppu));
  ts.alignment = TextAlignment::Center;
  if (ts.pixelSize < 4) return;
  TextCache::Entry e = texts_->get(style.label, ts);
  if (!e.texture) return;
  Vector2 size{e.width / ppu, e.height / ppu}, bmin, bmax;
  anchorBlock(TextAnchor::MiddleCenter, min, max, size, bmin, bmax);
  Color c = style.labelColor;
  const Color tinted{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  if (!drawTurned(e.pixels, bmin, bmax, p, tinted, e.blocks.get())) drawTexture(e.texture, bmin, bmax, p, tinted);
}

void SdlRenderer::drawText(const DrawItem& item, const Placement& p) {
  float ppu = p.pixelsPerUnit();
  if (ppu <= 0) return;
  TextStyle ts;
  ts.bold = item.bold;
  ts.alignment = item.alignment;
  ts.lineSpacing = item.lineSpacing;
  Vector2 pos = item.position.xy(), rmin, rmax;
  float em = 0;
  if (item.kind == DrawKind::TextMesh) {
    int points = item.fontSize > 0 ? item.fontSize : kTextMeshDefaultSize;
    em = points * item.characterSize * kTextMeshUnitsPerPoint * std::fabs(item.scale.y);
  } else {
    em = item.fontSize * std::fabs(item.scale.y);
    rmin = item.rectMin - pos;
    rmax = item.rectMax - pos;
    if (item.wrap) ts.wrapWidth = static_cast<int>((rmax.x - rmin.x) * ppu);
  }
  ts.pixelSize = static_cast<int>(std::lround(em * ppu));
  if (ts.pixelSize < 1) return;
  if (item.kind == DrawKind::Text && item.bestFit) {
    // Largest size up to the font size at which the text fits its rectangle.
    Vector2 room = (rmax - rmin) * ppu;
    for (TextCache::Entry m = texts_->measure(item.text, ts);
         ts.pixelSize > 1 && (m.height > room.y || (!item.wrap && m.width > room.x));
         m = texts_->measure(item.text, ts))
      ts.pixelSize = std::max(1, ts.pixelSize * 9 / 10);
  }
  TextCache::Entry e = measuring_ ? texts_->measure(item.text, ts) : texts_->get(item.text, ts);
  if ((!measuring_ && !e.texture) || e.width <= 0 || e.height <= 0) return;
  Vector2 size{e.width / ppu, e.height / ppu}, bmin, bmax;
  anchorBlock(item.anchor, rmin, rmax, size, bmin, bmax);
  if (measuring_ || !drawTurned(e.pixels, bmin, bmax, p, item.color, e.blocks.get())) drawTexture(e.texture, bmin, bmax, p, item.color);
}

void SdlRenderer::grow(Vector2 min, Vector2 max, const Placement& p) {
  Vector2 lo, hi;
  placedBounds(min, max, p, lo, hi);
  // A pixel more on every side for filtering and rounding to whole pixels.
  measuring_->add({static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
                   static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1});
}

bool SdlRenderer::onOutput(Vector2 min, Vector2 max, const Placement& p) const {
  Vector2 lo, hi;
  placedBounds(min, max, p, lo, hi);
  return hi.x > 0 && hi.y > 0 && lo.x < static_cast<float>(outputWidth_) && lo.y < static_cast<float>(outputHeight_);
}

SdlRenderer::Spot SdlRenderer::spotOf(Vector2 min, Vector2 max, const Placement& p, int tw, int th) {
  Spot s;
  Vector2 tl = p.apply({min.x, max.y}), tr = p.apply(max), bl = p.apply(min);
  Vector2 u = tr - tl, v = bl - tl;
  float w = u.magnitude(), h = v.magnitude();
  if (w <= 0 || h <= 0) return s;
  s.shows = true;
  // The texture's top-left corner is tl; SDL turns the rectangle about its own top-left corner.
  s.mirrored = u.x * v.y - u.y * v.x < 0;
  Vector2 at = s.mirrored ? tl + v : tl;
  s.angle = std::atan2(u.y, u.x) * mathf::Rad2Deg;
  s.x = at.x;
  s.y = at.y;
  s.w = w;
  s.h = h;
  // Within a pixel of the texture's own size: drawn unscaled on whole pixels, sharp (and a plain copy for
  // the software renderer).
  s.upright = !s.mirrored && std::fabs(s.angle) < 1e-3;
  if (s.upright && std::fabs(w - tw) <= 1 && std::fabs(h - th) <= 1) {
    s.x = std::round(at.x + (w - tw) / 2);
    s.y = std::round(at.y + (h - th) / 2);
    s.w = static_cast<float>(tw);
    s.h = static_cast<float>(th);
    s.unscaled = true;
  }
  return s;
}

bool SdlRenderer::blendDirect(const SDL_Surface* pixels, Vector2 min, Vector2 max, const Placement& p, Color tint,
                              const DirectBlend::Runs* runs) {
  if (!direct_ || !pixels) return false;
  SDL_Color c = toSdl(tint);
  if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
  const Spot s = spotOf(min, max, p, pixels->w, pixels->h);
  if (!s.shows) return true;
  if (!s.unscaled) return false;
  // What SDL has queued goes first.
  SDL_RenderFlush(renderer_);
  blendOntoOutput(pixels, static_cast<int>(s.x), static_cast<int>(s.y), runs);
  return true;
}

void SdlRenderer::blendOntoOutput(const SDL_Surface* pixels, int x, int y, const DirectBlend::Runs* runs) {
  const Area r = Area{x, y, x + pixels->w, y + pixels->h}.meet(clip_);
  const Deferred& d = deferred_;
  // Worth it for a picture of a partly transparent colour over much of it (a cell's floor, a panel): that
  // colour over the background is one pixel value. Opaque pictures are copied as fast over a filled tile.
  const bool over = runs && runs->flatPixels * 4 >= static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h);
  const Area m = d.active && over ? r.meet(d.area) : Area{};
  const auto blend = [&](const Area& a) {
    if (!a.empty()) DirectBlend::blend(pixels, direct_, x, y, a.x0, a.y0, a.x1, a.y1, runs);
  };
  if (m.empty()) {
    fillDeferred(r);
    return blend(r);
  }
  // Around the deferred background: as it is.
  blend({r.x0, r.y0, r.x1, m.y0});
  blend({r.x0, m.y1, r.x1, r.y1});
  blend({r.x0, m.y0, m.x0, m.y1});
  blend({m.x1, m.y0, r.x1, m.y1});
  // Over its tiles still to fill: the picture over the background's pixel, the rest of the tiles filled; over
  // those filled already, as it is.
  int c0, c1, r0, r1;
  d.tilesOf(m, c0, c1, r0, r1);
  for (int row = r0; row <= r1; ++row) {
    uint8_t* filled = deferred_.filled.data() + static_cast<size_t>(row) * static_cast<size_t>(d.columns);
    for (int c = c0; c <= c1;) {
      const uint8_t was = filled[c];
      int end = c;
      while (end <= c1 && filled[end] == was) filled[end++] = 1;
      const Area tiles = d.tiles(row, c, end);
      const Area part = tiles.meet(m);
      if (was) {
        blend(part);
      } else {
        deferred_.filledCount += static_cast<size_t>(end - c);
        DirectBlend::blendOver(pixels, direct_, x, y, tiles.x0, tiles.y0, tiles.x1, tiles.y1, *runs, d.pixel);
      }
      c = end;
    }
  }
}

bool SdlRenderer::drawTurned(const SDL_Surface* pixels, Vector2 min, Vector2 max, const Placement& p, Color tint,
                             DirectBlend::LazyBlocks* blocks) {
  if (!direct_ || !pixels || measuring_) return false;
  const Spot s = spotOf(min, max, p, pixels->w, pixels->h);
  if (!s.shows) return true;
  if (s.upright) return false;
  if (!onOutput(min, max, p)) return true;
  // The picture's pixel (u, v) lies at o + U u + V v on the output: its top-left corner at min.x, max.y.
  const Vector2 o = p.apply({min.x, max.y});
  const Vector2 U = p.ax * ((max.x - min.x) / static_cast<float>(pixels->w));
  const Vector2 V = p.ay * (-(max.y - min.y) / static_cast<float>(pixels->h));
  const double det = static_cast<double>(U.x) * V.y - static_cast<double>(V.x) * U.y;
  if (std::fabs(det) < 1e-12) return true;
  DirectBlend::Map m;
  m.ux = V.y / det;
  m.uy = -V.x / det;
  m.u0 = -(m.ux * o.x + m.uy * o.y);
  m.vx = -U.y / det;
  m.vy = U.x / det;
  m.v0 = -(m.vx * o.x + m.vy * o.y);
  const SDL_Color c = toSdl(tint);
  // The picture's edges fade out over one of its pixels, however large it is drawn.
  Vector2 lo, hi;
  placedBounds(min, max, p, lo, hi);
  fillDeferred(lo, hi, 2 + U.magnitude() + V.magnitude());
  // What SDL has queued goes first.
  SDL_RenderFlush(renderer_);
  DirectBlend::drawMapped(pixels, direct_, m, static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b, clip_.x0,
                          clip_.y0, clip_.x1, clip_.y1, blocks ? &blocks->of(pixels) : nullptr);
  return true;
}

void SdlRenderer::drawTexture(SDL_Texture* texture, Vector2 min, Vector2 max, const Placement& p, Color tint) {
  if (!onOutput(min, max, p)) return;
  if (measuring_) return grow(min, max, p);
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const Spot s = spotOf(min, max, p, tw, th);
  if (!s.shows) return;
  if (deferred_.active) {
    Vector2 lo, hi;
    placedBounds(min, max, p, lo, hi);
    fillDeferred(lo, hi, 2);
  }
  SDL_Color c = toSdl(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_FRect dst{s.x, s.y, s.w, s.h};
  if (s.upright) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  SDL_FPoint pivot{0, 0};
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, s.angle, &pivot, s.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// The shown part of a filled image as SDL draws it, a triangle at a time (each blended on its own over what
// the ones before left): each triangle's texels (tinted by its vertices' colour) in a clear picture of its
// own. The vertices it was drawn from are kept relative to the part's corner; the pictures are made the
// second time in a row the part is drawn the same (a bar that stays, not one that grows every frame).
struct FilledPart {
  std::vector<SDL_Vertex> vertices;
  bool made = false;
  struct Piece {
    int x = 0, y = 0;  // the picture's corner from the part's
    SDL_Surface* pixels = nullptr;
    DirectBlend::Runs runs;
  };
  std::vector<Piece> pieces;
  ~FilledPart() {
    for (Piece& p : pieces) SDL_FreeSurface(p.pixels);
  }
};

namespace {
bool sameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SDL_Vertex)) == 0;
}

// The whole pixels around the vertices, a pixel to spare on every side: x0, y0, x1, y1.
std::array<int, 4> pixelsAround(const SDL_Vertex* v, size_t n) {
  float lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
  for (size_t i = 0; i < n; ++i) {
    lx = std::min(lx, v[i].position.x), ly = std::min(ly, v[i].position.y);
    hx = std::max(hx, v[i].position.x), hy = std::max(hy, v[i].position.y);
  }
  return {static_cast<int>(std::floor(lx)) - 1, static_cast<int>(std::floor(ly)) - 1, static_cast<int>(std::ceil(hx)) + 2,
          static_cast<int>(std::ceil(hy)) + 2};
}

// The triangles drawn by SDL into pictures of their own, the texels as they are; false when one cannot be.
bool drawPieces(const SDL_Surface* texels, const std::vector<SDL_Vertex>& verts, FilledPart& part) {
  for (size_t i = 0; i + 2 < verts.size(); i += 3) {
    const std::array<int, 4> b = pixelsAround(&verts[i], 3);
    FilledPart::Piece& piece = part.pieces.emplace_back();
    piece.x = b[0];
    piece.y = b[1];
    piece.pixels = SDL_CreateRGBSurfaceWithFormat(0, b[2] - b[0], b[3] - b[1], 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sw = piece.pixels ? SDL_CreateSoftwareRenderer(piece.pixels) : nullptr;
    SDL_Texture* t = sw ? SDL_CreateTextureFromSurface(sw, const_cast<SDL_Surface*>(texels)) : nullptr;
    bool drawn = false;
    if (t) {
      // Whole pixels moved, so that none of the vertices' fractions change.
      SDL_Vertex moved[3] = {verts[i], verts[i + 1], verts[i + 2]};
      for (SDL_Vertex& v : moved) {
        v.position.x -= static_cast<float>(b[0]);
        v.position.y -= static_cast<float>(b[1]);
      }
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      drawn = SDL_RenderGeometry(sw, t, moved, 3, nullptr, 0) == 0;
      SDL_RenderFlush(sw);
      SDL_DestroyTexture(t);
    }
    if (sw) SDL_DestroyRenderer(sw);
    if (!drawn) return false;
    piece.runs = DirectBlend::Runs::of(piece.pixels);
  }
  return true;
}
}  // namespace

bool SdlRenderer::drawFilled(ShapeCache::Picture& picture, const Mesh& mesh, const Placement& p) {
  if (!direct_ || !picture.pixels) return false;
  if (mesh.empty()) return true;
  std::vector<SDL_Vertex> verts;
  ShapeCache::appendVertices(mesh, p, true, separateTriangles_, verts);
  const std::array<int, 4> b = pixelsAround(verts.data(), verts.size());
  // A large part (a cover over the screen) would keep many bytes for a few frames' drawing.
  constexpr int64_t kLargest = 512 * 512;
  if (static_cast<int64_t>(b[2] - b[0]) * (b[3] - b[1]) > kLargest) return false;
  for (SDL_Vertex& v : verts) {
    v.position.x -= static_cast<float>(b[0]);
    v.position.y -= static_cast<float>(b[1]);
  }
  FilledPart* part = picture.filled.get();
  if (!part || !sameVertices(part->vertices, verts)) {
    picture.filled = std::make_shared<FilledPart>();
    picture.filled->vertices = std::move(verts);
    return false;
  }
  if (!part->made) {
    part->made = true;
    if (!drawPieces(picture.pixels, part->vertices, *part)) {
      for (FilledPart::Piece& piece : part->pieces) SDL_FreeSurface(piece.pixels);
      part->pieces.clear();
    }
  }
  if (part->pieces.empty()) return false;
  SDL_RenderFlush(renderer_);
  for (const FilledPart::Piece& piece : part->pieces) {
    const int x = b[0] + piece.x, y = b[1] + piece.y;
    const Area at = Area{x, y, x + piece.pixels->w, y + piece.pixels->h}.meet(clip_);
    fillDeferred(at);
    DirectBlend::blendDividing(piece.pixels, direct_, x, y, at.x0, at.y0, at.x1, at.y1, piece.runs);
  }
  return true;
}

void SdlRenderer::fillDeferredUnder(const std::vector<SDL_Vertex>& verts) {
  if (!deferred_.active || verts.empty()) return;
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const SDL_Vertex& v : verts) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  fillDeferred(lo, hi, 2);
}

void SdlRenderer::drawTexturedMesh(SDL_Texture* texture, const Mesh& mesh, const Placement& p) {
  if (mesh.empty()) return;
  std::vector<SDL_Vertex> verts;
  ShapeCache::appendVertices(mesh, p, true, separateTriangles_, verts);
  fillDeferredUnder(verts);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

const SpriteStyle& SdlRenderer::styleOf(const std::string& sprite, std::string& key) {
  key = sprite;
  if (const SpriteStyle* s = table_.find(sprite)) return *s;
  if (Pictures::bytesOf(sprite)) {
    SpriteStyle& style = pictureStyles_[sprite];
    style.image = sprite;
    return style;
  }
  key = kPlaceholderKey;
  if (warned_.insert(sprite).second)
    log::warning("renderer: sprite \"" + sprite + "\" is not in the sprite table; drawn as a placeholder");
  return placeholderStyle();
}

SDL_Texture* SdlRenderer::imageOf(const SpriteStyle& style, const std::string& sprite) {
  if (const std::vector<uint8_t>* bytes = Pictures::bytesOf(sprite); bytes && style.image == sprite) {
    auto it = images_.find(sprite);
    if (it != images_.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture_RW(renderer_, SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    else log::warning("renderer: picture \"" + sprite + "\" cannot be decoded (" + IMG_GetError() + "); drawn as a placeholder");
    return images_[sprite] = t;
  }
  std::string path = (Application::resourcesPath() / "sprites" / style.image).string();
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  SDL_Texture* t = IMG_LoadTexture(renderer_, path.c_str());
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  else log::warning("renderer: sprite \"" + sprite + "\": cannot load " + path + " (" + IMG_GetError() + "); drawn as a placeholder");
  images_[path] = t;
  return t;
}

}  // namespace engine
