#pragma once
// Texts drawn into textures through SDL_ttf, kept by (text, pixel size, style) and dropped least recently
// used beyond a bound. Textures are white: the renderer colours them at draw time (colour and alpha
// modulation), so a colour or fade tween does not make new textures.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/TextMesh.h"
#include "engine/window/DirectBlend.h"
#include "engine/window/FontSet.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct TextStyle {
  int pixelSize = 16;  // the em size in output pixels (1..512)
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0: lines break at '\n' only
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;
};

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null when nothing shows
    int width = 0, height = 0;
    SDL_Surface* pixels = nullptr;  // the texture's pixels (ARGB8888), when the cache keeps them
    // Of the pixels, when kept: found when the text is first drawn turned, kept with the cache's entry.
    std::shared_ptr<DirectBlend::LazyBlocks> blocks;
  };

  static constexpr size_t kDefaultEntries = 512;
  // `keepPixels`: for a software renderer that draws some texts onto its output itself.
  explicit TextCache(SDL_Renderer* renderer, size_t maxEntries = kDefaultEntries, bool keepPixels = false);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text's texture; valid until the next call. Invalid UTF-8 draws U+FFFD, glyphs no font has a box.
  Entry get(const std::string& text, const TextStyle& style);
  // The size get() would give, without drawing (from the cache when the text is there).
  Entry measure(const std::string& text, const TextStyle& style);
  // Every code point of the text (but line breaks) has a glyph in some font.
  bool covers(const std::string& text) const;

  size_t size() const { return entries_.size(); }
  size_t maxEntries() const { return maxEntries_; }
  bool hasFonts() const { return !fonts_.empty(); }

 private:
  struct Cached {
    std::string key;
    Entry entry;
  };
  void evict();
  static void release(Entry& e);

  SDL_Renderer* renderer_;
  size_t maxEntries_;
  bool keepPixels_;
  FontSet fonts_;
  std::list<Cached> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Cached>::iterator> index_;
};

}  // namespace engine
