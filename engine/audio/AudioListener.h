#pragma once
// The listener's global volume (0..1, multiplies every source) and pause (pauses every source that does not
// ignore it), kept by the current engine's AudioSystem.
namespace engine {

struct AudioListener {
  static float volume();
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool paused);
};

}  // namespace engine
