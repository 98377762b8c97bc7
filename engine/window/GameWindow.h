#pragma once
// The desktop window: portrait, resizable, sized to fit the display, with an accelerated renderer (the
// software one when there is none) that waits for the display's refresh.
#include <string>

#include "engine/window/Letterbox.h"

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
  // The renderer waits for the display's refresh when it presents.
  bool vsync() const { return vsync_; }
  // The letterbox in window points, where mouse events are.
  Letterbox inputLetterbox() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string error_;
};

}  // namespace engine
