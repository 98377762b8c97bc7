/*
 * Draws a style's shape at a rounded size and keeps the picture for later calls. On a miss, get
 * has draw rasterise the shape in memory, keeps the pixels or a texture made from them, then
 * evicts from the back of a list held in order of use. The index, the list and the byte total
 * describe the same entries and must change together. The cache owns the surfaces and textures it
 * hands out and frees them on eviction or in its destructor.
 */
#include "engine/window/ShapeCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/window/ShapeMesh.h"

namespace engine {

namespace {
constexpr int kSupersample = 2;
// Beyond this many pixels a shape is drawn at its own size: its edges are smooth enough at that size, and
// a cover over the whole screen drawn at twice its size would need 15 MB for a moment.
constexpr int kLargestSupersampled = 512 * 512;

// NaN is turned into 0 first, because clamping would let it through and rounding it has no defined
// result. 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(std::isnan(v) ? 0 : v) * 255)); }

// Transparent pixels take the colour at the shape's edge, so filtering does not darken it.
Uint32 clearColour(const SpriteStyle& s, const SDL_PixelFormat* f) {
  Color c = s.outline.a > 0 && s.outlineWidth > 0 ? s.outline : s.fill;
  return SDL_MapRGBA(f, channel(c.r), channel(c.g), channel(c.b), 0);
}

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* renderer, int granularity, size_t maxEntries, size_t maxBytes, bool keepPixels)
    : renderer_(renderer),
      granularity_(std::max(1, granularity)),
      maxEntries_(std::max<size_t>(1, maxEntries)),
      maxBytes_(maxBytes),
      keepPixels_(keepPixels) {}

ShapeCache::~ShapeCache() {
  for (Cached& c : entries_) release(c);
}

void ShapeCache::release(Cached& c) {
  if (c.picture.texture) SDL_DestroyTexture(c.picture.texture);
  SDL_FreeSurface(c.picture.pixels);
}

void ShapeCache::appendVertices(const Mesh& mesh, const Placement& p, bool textured, bool separate,
                                std::vector<SDL_Vertex>& out) {
  // Three vertices make a triangle; one or two left over at the end are ignored.
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    if (separate && !out.empty()) out.insert(out.end(), 3, out.back());
    for (size_t k = i; k < i + 3; ++k) {
      Vector2 w = p.apply(mesh[k].position);
      Vector2 uv = textured ? mesh[k].uv : Vector2{};
      const Color& c = mesh[k].color;
      out.push_back({{w.x, w.y}, {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}, {uv.x, uv.y}});
    }
  }
}

ShapeCache::Picture* ShapeCache::get(const std::string& key, const SpriteStyle& style, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  auto roundedUp = [&](int v) {
    // With a granularity of 16 a width of 33 becomes 48. Sides stop at kMaxSide, so a larger
    // request gets a picture smaller than asked.
    return std::clamp((v + granularity_ - 1) / granularity_ * granularity_, 1, kMaxSide);
  };
  int w = roundedUp(width), h = roundedUp(height);
  // The zero byte keeps the key apart from the digits, so a name ending in a number cannot run
  // into the width.
  std::string full = key + '\0' + std::to_string(w) + "x" + std::to_string(h);
  if (auto it = index_.find(full); it != index_.end()) {
    // Splicing moves the list node without copying it, so the iterator held in the index stays
    // valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    Picture& p = it->second->picture;
    // A drawing that failed is cached too: later calls find the empty entry and return null
    // without trying again, until it is evicted.
    return p.pixels || p.texture ? &p : nullptr;
  }
  Picture p;
  p.pixels = draw(style, w, h);
  if (p.pixels && !keepPixels_) {
    p.texture = textureFrom(p.pixels);
    SDL_FreeSurface(p.pixels);
    p.pixels = nullptr;
  }
  if (p.pixels) {
    p.runs = std::make_shared<const DirectBlend::Runs>(DirectBlend::Runs::of(p.pixels));
    p.blocks = std::make_shared<DirectBlend::LazyBlocks>();
  }
  if (p.pixels || p.texture) p.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  entries_.push_front({full, p});
  index_[full] = entries_.begin();
  bytes_ += p.bytes;
  // The newest entry stays, however large.
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    // The entry's bytes and key are still read after its picture is freed, so the node itself goes
    // last.
    release(entries_.back());
    bytes_ -= entries_.back().picture.bytes;
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  Picture& kept = entries_.front().picture;
  return kept.pixels || kept.texture ? &kept : nullptr;
}

SDL_Texture* ShapeCache::texture(Picture& p) {
  if (!p.texture && p.pixels) {
    p.texture = textureFrom(p.pixels);
    if (p.texture) {
      // A picture that keeps its pixels now counts twice, once for each copy. Nothing is evicted
      // here, so the caller's picture stays valid; the bounds are applied when get next adds an
      // entry.
      const size_t more = static_cast<size_t>(p.pixels->w) * static_cast<size_t>(p.pixels->h) * 4;
      p.bytes += more;
      bytes_ += more;
    }
  }
  return p.texture;
}

SDL_Texture* ShapeCache::textureFrom(SDL_Surface* pixels) const {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Surface* ShapeCache::draw(const SpriteStyle& style, int width, int height) const {
  // A 512 x 512 shape is still drawn at 1024 x 1024 and halved; at 513 x 512 it is drawn at its
  // own size.
  const int k = width * height <= kLargestSupersampled ? kSupersample : 1;
  int bw = width * k, bh = height * k;
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sw = big ? SDL_CreateSoftwareRenderer(big) : nullptr;
  bool drawn = false;
  if (sw && small) {
    SDL_FillRect(big, nullptr, clearColour(style, big->format));
    Mesh mesh;
    ShapeMesh::build(style, {0, 0}, {static_cast<float>(bw), static_cast<float>(bh)}, Color::white(), 1, mesh);
    std::vector<SDL_Vertex> verts;
    // Mesh y runs upwards but surface rows run downwards, so the placement starts at the bottom
    // row and negates y.
    appendVertices(mesh, {{0, static_cast<float>(bh)}, {1, 0}, {0, -1}}, false, true, verts);
    // Written as they are: the outline and the fill never overlap, and the texture keeps their alpha.
    SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_NONE);
    if (!verts.empty()) SDL_RenderGeometry(sw, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    // The parts go over the shape, blended where they are not opaque.
    SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_BLEND);
    for (const SpritePart& part : style.parts) {
      Mesh piece;
      // A part's corners are fractions of the whole shape: 0.25 to 0.75 on a surface 200 pixels
      // wide covers 50 to 150.
      const Vector2 lo{part.min.x * static_cast<float>(bw), part.min.y * static_cast<float>(bh)};
      const Vector2 hi{part.max.x * static_cast<float>(bw), part.max.y * static_cast<float>(bh)};
      ShapeMesh::build(part.style(), lo, hi, Color::white(), 1, piece);
      verts.clear();
      appendVertices(piece, {{0, static_cast<float>(bh)}, {1, 0}, {0, -1}}, false, true, verts);
      if (!verts.empty()) SDL_RenderGeometry(sw, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }
    // SDL queues drawing commands; without the flush the stretch could read pixels not drawn yet.
    SDL_RenderFlush(sw);
    drawn = SDL_SoftStretchLinear(big, nullptr, small, nullptr) == 0;
  }
  // The renderer draws into the big surface, so it is destroyed before that surface is freed.
  if (sw) SDL_DestroyRenderer(sw);
  SDL_FreeSurface(big);
  if (drawn) return small;
  SDL_FreeSurface(small);
  return nullptr;
}

}  // namespace engine
