#pragma once
// SDL's events into the engine: the left mouse button and its motion become pointer events at screen
// points (through the letterbox, y flipped), Escape and the Android back key the back key, other known keys
// key downs and ups, a window shown, uncovered or resized a request to draw again, and a quit request (the
// window closed, SIGINT or SIGTERM) Application::quit().
union SDL_Event;

namespace engine {

struct Letterbox;

class SdlEvents {
 public:
  // Handles every pending event; `letterbox` is in the events' coordinates (window points). False once the
  // application should quit.
  static bool pump(const Letterbox& letterbox);
  static void handle(const SDL_Event& event, const Letterbox& letterbox);
  // The window was shown, uncovered or resized since the last call: its picture must be drawn again.
  static bool takePictureLost();
};

}  // namespace engine
