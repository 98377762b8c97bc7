/*
 * Appends a Call for each request and keeps two maps by voice id, from which later requests, which
 * carry only the id, get their clip name.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::record(Kind kind, int voice, float volume, bool loop) {
  auto it = clipOf_.find(voice);
  calls_.push_back({kind, voice, it == clipOf_.end() ? std::string() : it->second, volume, loop});
}

void SilentAudioBackend::play(int voice, const Voice& v) {
  // Set before record(), which reads the name from here.
  clipOf_[voice] = v.clip;
  active_[voice] = v.clip;
  record(Kind::Play, voice, v.volume, v.loop);
}

void SilentAudioBackend::stop(int voice) {
  // Recorded before the erase, or the Stop entry would have an empty clip.
  record(Kind::Stop, voice);
  active_.erase(voice);
  clipOf_.erase(voice);
}

void SilentAudioBackend::pause(int voice) { record(Kind::Pause, voice); }
void SilentAudioBackend::resume(int voice) { record(Kind::Resume, voice); }
void SilentAudioBackend::setVolume(int voice, float volume) { record(Kind::Volume, voice, volume); }

std::vector<SilentAudioBackend::Call> SilentAudioBackend::plays() const {
  std::vector<Call> out;
  for (auto& c : calls_)
    if (c.kind == Kind::Play) out.push_back(c);
  return out;
}

}  // namespace engine
