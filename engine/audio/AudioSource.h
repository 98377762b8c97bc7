#pragma once
// Plays clips of the sound table by name. Playback follows real time: a clip that does not loop stops
// playing after its length in unscaled seconds (times pitch), even with Time::timeScale 0; a looping clip
// plays until stopped. One-shots play beside the main clip at volume x volumeScale.
// Disabling the source or deactivating its object stops it; with playOnAwake (the default) and a clip it
// plays again when enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();
  explicit AudioSource(std::string clip);
  // A copy has the settings, not the playback.
  AudioSource(const AudioSource& o);

  std::string clip;
  float volume = 1;  // 0..1
  bool loop = false;
  float pitch = 1;  // playback speed
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;

  // Plays `clip` from the start (restarting it). An unknown clip logs a warning and does not play.
  void play();
  // The same, starting after delaySamples samples at 44,100 a second; it counts as playing from the call.
  static constexpr double kDelaySampleRate = 44100;
  void play(uint64_t delaySamples);
  // Plays a clip once beside the main clip; stop() and pause() act on it too.
  void playOneShot(const std::string& clip, float volumeScale = 1);
  void stop();
  void pause();
  void unPause();
  // The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_ && !voices_.empty(); }
  // Seconds into the main clip (0 when it does not play).
  float time() const;
  void setTime(float seconds);
  // Length of `clip` in the sound table (0 when unknown).
  float clipLength() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by AudioSystem once a frame with the real seconds that passed.
  void tick(double seconds);
  // Brings the back-end in line with volume, mute and pause.
  void sync();
  // Stops every voice at once (AudioSystem, when the back-end changes).
  void stopVoices();
  // Something sounds or is about to start.
  bool hasVoices() const { return !voices_.empty() || pendingStart_ >= 0; }
  void untracked() { tracked_ = false; }

 private:
  struct Voice {
    int id = 0;
    std::string clip;
    double length = 0;
    double elapsed = 0;
    float scale = 1;
    bool loop = false;
    bool main = false;
    int64_t startFrame = 0;
    float sentVolume = -1;
  };

  bool playable() const;
  void startVoice(const std::string& clipName, float scale, bool loops, bool isMain);
  float effectiveVolume(const Voice& v) const { return effectiveVolume(v, audioSystem()); }
  bool pausedNow() const { return pausedNow(audioSystem()); }
  // The same with the engine's audio system (null for none) found once by the caller: the frame's tick asks
  // for it a few times a voice.
  static AudioSystem* audioSystem();
  float effectiveVolume(const Voice& v, const AudioSystem* sys) const;
  bool pausedNow(const AudioSystem* sys) const;
  void sync(AudioSystem* sys);
  void stopWhere(bool mainOnly);

  std::vector<Voice> voices_;
  // Seconds until a delayed play starts; negative when none waits.
  double pendingStart_ = -1;
  bool paused_ = false;
  bool backendPaused_ = false;
  bool tracked_ = false;
};

}  // namespace engine
