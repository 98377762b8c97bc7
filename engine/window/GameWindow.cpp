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

// The GL renderer's driver draws on the processor (Mesa's llvmpipe, softpipe, swrast).
bool softwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  const char* n = reinterpret_cast<const char*>(name);
  return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "Software Rasterizer") ||
         std::strstr(n, "swrast");
}

// $MATCH3_DRAWING=gpu or =surface chooses; otherwise the GPU unless the driver draws in software.
const char* drawingAsked() {
  const char* v = std::getenv("MATCH3_DRAWING");
  return v && *v ? v : nullptr;
}
}  // namespace

GameWindow::GameWindow(const std::string& title) : title_(title) {
  const char* asked = drawingAsked();
  const bool wantSurface = asked && std::strcmp(asked, "surface") == 0;
  const bool wantGpu = asked && std::strcmp(asked, "gpu") == 0;
  if (!wantSurface && openWindow()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && !wantGpu && softwareGl(renderer_)) {
      // Every frame drawn whole on the processor: drawing only what changed into the window's own
      // pixels costs far less. The window goes too, so the GL driver is unloaded.
      log::info("window: the GL driver draws in software; drawing what changes into the window's surface");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    } else if (renderer_) {
      SDL_RendererInfo info;
      vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
      return;
    } else {
      log::info(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
  }
  if (!window_ && !openWindow()) return;
  // The window's pixels in memory, sent to the display as they change (not through a GL texture).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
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

Letterbox GameWindow::inputLetterbox() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::fit(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace engine
