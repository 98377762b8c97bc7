#pragma once
// The size of the screen (or window) in pixels. Screen points have their origin at the bottom left.
namespace engine {
struct Screen {
  static inline int width = 720;
  static inline int height = 1280;
  static inline bool fullScreen = false;
  static void reset() {
    fullScreen = false;
    width = 720;
    height = 1280;
  }
};
}  // namespace engine
