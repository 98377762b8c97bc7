#pragma once
// Plays voices through SDL_mixer: each voice on a mixer channel, clips decoded on first play and kept by
// file; one looping clip of a large file at a time (the music) is streamed from its file instead, so it is
// never held decoded (a minute of it would be 10 MB).
// SDL_mixer has no pitch, so voices play at their own speed whatever the pitch (the engine's clock still
// ends them after length / pitch).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  enum class NullDevice { Refuse, Accept };
  // Opens the audio device; null (logged) when there is none or, unless accepted, when SDL's driver is
  // one that plays nothing (dummy, disk), so the caller keeps the silent back-end.
  static std::unique_ptr<MixerAudioBackend> open(NullDevice nullDevice = NullDevice::Refuse);
  // Seconds of sound the device has taken since it was opened. A device that plays takes them at the pace
  // of the clock; one that takes them much faster plays nothing, and its thread spins.
  static double secondsMixed();
  static constexpr int kFrequency = 44100;
  // SDL audio drivers that play nothing.
  static bool isNullDriver(const char* driver);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void play(int voice, const Voice& v) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  // Files of at least this many bytes are streamed when they loop.
  static constexpr uintmax_t kStreamBytes = 32 << 10;
  static bool streams(const std::filesystem::path& file);
  // The voice streamed, if any (0 when none).
  int streamedVoice() const { return musicVoice_; }
  // Clips held decoded.
  size_t decodedClips() const { return chunks_.size(); }

  // The voice is sounding on its channel (not paused, not finished).
  bool isPlaying(int voice) const;
  // Decodes the file (kept for later plays); null, logged once, when it cannot be read.
  Mix_Chunk* load(const std::filesystem::path& file);

 private:
  MixerAudioBackend() = default;
  // The voice's channel while the channel still plays that voice, else -1.
  int channelOf(int voice) const;
  // Starts the voice streamed when it loops on a large file and nothing streams yet.
  bool playStreamed(int voice, const Voice& v);
  void stopStreamed();

  std::map<std::string, Mix_Chunk*> chunks_;  // by file; null when it did not load
  std::map<int, int> channelOfVoice_;
  std::map<int, int> voiceOnChannel_;
  Mix_Music* music_ = nullptr;
  int musicVoice_ = 0;
};

}  // namespace engine
