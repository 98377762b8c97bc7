#pragma once
// Playback clock and back-end of every audio source. Sound follows real time, as the engines' audio does:
// each frame the sources that have voices advance by Time::unscaledDeltaTime, whatever Time::timeScale is.
// Also holds the listener's global volume and pause (see AudioListener).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class SilentAudioBackend;

class AudioSystem : public System {
 public:
  // Last in the frame, with the output: a sound started during a frame has played 0 s at its end.
  static constexpr Phase phase = Phase::Draw;

  AudioSystem();
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  // Voices playing on the old back-end are stopped first.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // The silent back-end in use, or null when another is plugged in.
  SilentAudioBackend* silentBackend();

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool paused() const { return paused_; }
  void setPaused(bool paused);

  // Used by AudioSource.
  int newVoice() { return nextVoice_++; }
  void track(AudioSource* source);

  void onFrame() override;

 private:
  void syncAll();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;  // sources with voices
  int nextVoice_ = 1;
  float volume_ = 1;
  bool paused_ = false;
};

}  // namespace engine
