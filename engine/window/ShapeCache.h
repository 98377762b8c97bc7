#pragma once
// Sprite table shapes drawn once into textures and kept by (sprite, size), least recently used dropped
// beyond a bound of entries and one of bytes. A shape is cut into triangles, drawn at twice the size with
// SDL's software renderer and halved with linear filtering, which smooths its edges (a large one is drawn
// at its own size). Sizes are rounded up to `granularity` pixels: a
// renderer that scales for free (on the GPU) uses a coarse step so a sprite whose scale is tweened reuses
// a few textures; the software renderer draws fastest at the exact size. Textures are drawn in the style's
// own colours; the renderer tints them at draw time.
// For a software renderer that blends pictures onto its output itself (DirectBlend) the cache keeps their
// pixels, and makes a texture only when one is asked for (a turned, scaled or tinted shape).
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/DirectBlend.h"
#include "engine/window/Mesh.h"
#include "engine/window/SpriteTable.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// A picture's shown part as a filled image draws it, kept by the renderer with the picture (SdlRenderer.cpp).
struct FilledPart;

class ShapeCache {
 public:
  ShapeCache(SDL_Renderer* renderer, int granularity, size_t maxEntries = 512, size_t maxBytes = kMaxBytes,
             bool keepPixels = false);
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  struct Picture {
    SDL_Surface* pixels = nullptr;   // ARGB8888, when the cache keeps pixels
    SDL_Texture* texture = nullptr;  // made at once, or on first texture() when the cache keeps pixels
    size_t bytes = 0;                // of the two, 4 a pixel
    std::shared_ptr<const DirectBlend::Runs> runs;  // of the pixels, when kept
    // Of the pixels, when kept: found when the picture is first drawn turned.
    std::shared_ptr<DirectBlend::LazyBlocks> blocks;
    // The last filled image drawn of it, for the frames that draw it again the same; dropped with it.
    std::shared_ptr<FilledPart> filled;
  };
  // `key` names the style (its sprite name); null when the size is not drawable; valid until the next
  // get. The picture may be a little larger than asked (see granularity).
  Picture* get(const std::string& key, const SpriteStyle& style, int width, int height);
  // The picture's texture, made now when it has none; null when it cannot be made.
  SDL_Texture* texture(Picture& picture);
  size_t size() const { return entries_.size(); }
  // The pixels of the textures kept, 4 bytes each.
  size_t bytes() const { return bytes_; }

  static constexpr int kMaxSide = 2048;
  // A shape tweened in size (a cover shrinking over the screen) leaves a texture at every size it passed:
  // beyond this the least recently used go.
  static constexpr size_t kMaxBytes = 12u << 20;

  // Appends the triangles as SDL vertices. `separate`: for SDL's software renderer, which takes some pairs
  // of triangles sharing an edge for a rectangle and fills the wrong area; a degenerate triangle between
  // every two keeps it from pairing them.
  static void appendVertices(const Mesh& mesh, const Placement& p, bool textured, bool separate,
                             std::vector<SDL_Vertex>& out);

 private:
  struct Cached {
    std::string key;
    Picture picture;
  };
  SDL_Surface* draw(const SpriteStyle& style, int width, int height) const;
  SDL_Texture* textureFrom(SDL_Surface* pixels) const;
  static void release(Cached& c);

  SDL_Renderer* renderer_;
  int granularity_;
  size_t maxEntries_;
  size_t maxBytes_;
  bool keepPixels_;
  size_t bytes_ = 0;
  std::list<Cached> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Cached>::iterator> index_;
};

}  // namespace engine
