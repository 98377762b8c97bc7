#include "engine/window/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// The screen's shape at most 90% of the display's usable height, never above its own size.
SDL_Point startSize() {
  SDL_Rect usable{0, 0, Screen::width, Screen::height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, Screen::width, Screen::height};
  float k = std::min({1.0f, usable.h * 0.9f / Screen::height, usable.w * 0.9f / Screen::width});
  return {std::max(90, static_cast<int>(Screen::width * k)), std::max(160, static_cast<int>(Screen::height * k))};
}

// $MATCH3_DRAWING=gpu draws through the GPU; otherwise the window's own surface.
bool gpuAsked() {
  const char* v = std::getenv("MATCH3_DRAWING");
  return v && std::strcmp(v, "gpu") == 0;
}
}  // namespace

GameWindow::GameWindow(const std::string& title) : title_(title) {
  if (!openWindow()) return;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (gpuAsked()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
      SDL_RendererInfo info;
      vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
      return;
    }
    log::info(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing into the window");
  }
  // The window's pixels in memory, sent to the display as they change (not through a GL texture, which
  // would load the GL driver).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot make a renderer: ") + SDL_GetError();
    return;
  }
  surface_ = true;
}

bool GameWindow::openWindow() {
  SDL_Point size = startSize();
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) error_ = std::string("cannot open a window: ") + SDL_GetError();
  return window_ != nullptr;
}

GameWindow::~GameWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::present(const std::vector<SdlRenderer::Area>& areas) {
  if (!surface_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  if (areas.empty()) return;
  SDL_RenderFlush(renderer_);
  std::vector<SDL_Rect> rects;
  for (const SdlRenderer::Area& a : areas) rects.push_back({a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

bool GameWindow::followShape() {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0 || (w == followedWidth_ && h == followedHeight_)) return false;
  // The first size is the one the window opened at, in the screen's own shape.
  const bool first = followedWidth_ == 0;
  followedWidth_ = w;
  followedHeight_ = h;
  if (first) return false;
  const int width = Letterbox::screenWidthFor(w, h, Screen::height);
  if (width == Screen::width) return false;
  Screen::width = width;
  return true;
}

Letterbox GameWindow::inputLetterbox() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::fit(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace engine
