#pragma once
// The desktop window: portrait, resizable, sized to fit the display. It draws through the GPU (an
// accelerated renderer, whole frames) or, when the GL driver would draw on the processor anyway (a virtual
// display, no GPU), into the window's own pixels with SDL's software renderer, where only what changed is
// drawn again and sent to the display. $MATCH3_DRAWING=gpu or =surface chooses by hand.
#include <string>
#include <vector>

#include "engine/window/Letterbox.h"
#include "engine/window/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class GameWindow {
 public:
  explicit GameWindow(const std::string& title);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer waits for the display's refresh when it presents (the loop paces itself all the same).
  bool vsync() const { return vsync_; }
  // Drawing into the window's surface: the pixels stay between frames, so a frame may draw only the
  // areas that changed (SdlRenderer::renderChanges).
  bool drawsOnSurface() const { return surface_; }
  // Shows the frame: the areas given on a surface, the whole frame through the GPU.
  void present(const std::vector<SdlRenderer::Area>& areas);
  // The letterbox in window points, where mouse events are.
  Letterbox inputLetterbox() const;

 private:
  bool openWindow();

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool surface_ = false;
  std::string error_;
};

}  // namespace engine
