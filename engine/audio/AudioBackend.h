#pragma once
// Where sound goes: the silent back-end headless, an SDL_mixer one in the window. Voice ids are handed out by
// AudioSystem; a back-end ignores ids it does not know.
#include <filesystem>
#include <string>

namespace engine {

class AudioBackend {
 public:
  struct Voice {
    std::string clip;
    std::filesystem::path file;
    float volume = 1;  // effective: source volume x one-shot scale x listener volume, 0 when muted
    bool loop = false;
    float pitch = 1;
  };

  virtual ~AudioBackend() = default;
  virtual void play(int voice, const Voice& v) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
};

}  // namespace engine
