/*
 * Pairs a 32-bit surface with a software renderer that draws into it; both ways of reading the
 * picture flush the renderer first, because SDL may still hold queued drawing commands.
 */
#include "engine/window/OffscreenTarget.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Covers both failures, as renderer_ also stays null when the surface could not be made.
  if (!renderer_) log::error(std::string("off-screen drawing: ") + SDL_GetError());
}

// The renderer draws into the surface, so it must go first.
OffscreenTarget::~OffscreenTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::height() const { return surface_ ? surface_->h : 0; }

OffscreenTarget::Pixel OffscreenTarget::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  if (renderer_) SDL_RenderFlush(renderer_);
  // The pitch is the row length in bytes, padding included, so rows are stepped in bytes before x
  // counts whole 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

bool OffscreenTarget::savePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  if (renderer_) SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
    log::error("cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
