#pragma once
// The headless back-end: plays nothing and records every request so tests can check what was asked.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  enum class Kind { Play, Stop, Pause, Resume, Volume };
  struct Call {
    Kind kind;
    int voice;
    std::string clip;  // the voice's clip, for every kind of call
    float volume;      // for Play and Volume
    bool loop;         // for Play
  };

  void play(int voice, const Voice& v) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  const std::vector<Call>& calls() const { return calls_; }
  // The Play requests only, in order.
  std::vector<Call> plays() const;
  // Voices played and not stopped since.
  size_t activeVoices() const { return active_.size(); }
  bool isActive(int voice) const { return active_.count(voice) > 0; }
  void clear() { calls_.clear(); }

 private:
  void record(Kind kind, int voice, float volume = 0, bool loop = false);

  std::vector<Call> calls_;
  std::map<int, std::string> active_;
  std::map<int, std::string> clipOf_;
};

}  // namespace engine
