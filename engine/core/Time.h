#pragma once
// The engine's clock. Only Engine::step moves it, so every run is reproducible.
#include <cstdint>

namespace engine {

struct Time {
  static inline double time = 0;             // scaled seconds since start
  static inline float deltaTime = 0;         // scaled seconds of this frame
  static inline double unscaledTime = 0;     // real seconds since start
  static inline float unscaledDeltaTime = 0; // real seconds of this frame
  static inline float timeScale = 1;
  static inline int64_t frameCount = 0;
  static double realtimeSinceStartup() { return unscaledTime; }
  static void reset() {
    time = unscaledTime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

}  // namespace engine
