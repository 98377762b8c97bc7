#pragma once
// Drawing without a window: SDL's software renderer into a surface of its own, read back pixel by pixel or
// written as a PNG (screenshots, tests, benchmarks).
#include <filesystem>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class OffscreenTarget {
 public:
  struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };

  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The pixels the renderer draws into (for SdlRenderer to blend onto directly).
  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;
  // What has been drawn so far at (x, y), top-left origin; zeros outside the surface.
  Pixel pixel(int x, int y) const;
  bool savePng(const std::filesystem::path& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
