#pragma once
// The desktop window: portrait, resizable, sized to fit the display. It draws into the window's own pixels
// with SDL's software renderer, where only what changed is drawn again and sent to the display: a whole
// frame costs a few milliseconds, most frames change a few pieces, and no GL driver is loaded (on a virtual
// display or without a GPU the driver would draw every frame whole on the processor). With
// $MATCH3_DRAWING=gpu it draws whole frames through an accelerated renderer instead.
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
  // Gives the screen the window's shape when the window was resized (Screen::width; the height stays),
  // so the camera and the layout's fitters follow it. Says whether the shape changed.
  bool followShape();

 private:
  bool openWindow();

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool surface_ = false;
  int followedWidth_ = 0, followedHeight_ = 0;
  std::string error_;
};

}  // namespace engine
