#pragma once
// Sprite table shapes drawn once into textures and kept by (sprite, size), least recently used dropped
// beyond a bound of entries and one of bytes. A shape is cut into triangles, drawn at twice the size with
// SDL's software renderer and halved with linear filtering, which smooths its edges (a large one is drawn
// at its own size). Sizes are rounded up to `granularity` pixels: a
// renderer that scales for free (on the GPU) uses a coarse step so a sprite whose scale is tweened reuses
// a few textures; the software renderer draws fastest at the exact size. Textures are drawn in the style's
// own colours; the renderer tints them at draw time.
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/Mesh.h"
#include "engine/window/SpriteTable.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class ShapeCache {
 public:
  ShapeCache(SDL_Renderer* renderer, int granularity, size_t maxEntries = 512, size_t maxBytes = kMaxBytes);
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // `key` names the style (its sprite name); null when the size is not drawable. The texture may be a
  // little larger than asked (see granularity).
  SDL_Texture* get(const std::string& key, const SpriteStyle& style, int width, int height);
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
    SDL_Texture* texture;
    size_t bytes;
  };
  SDL_Texture* draw(const SpriteStyle& style, int width, int height) const;

  SDL_Renderer* renderer_;
  int granularity_;
  size_t maxEntries_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Cached> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Cached>::iterator> index_;
};

}  // namespace engine
