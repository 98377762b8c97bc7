/*
 * Keeps a list of sources and passes time, volume, pause and back-end changes on to them. Each
 * frame ticks the listed sources first, then drops those with nothing left to play, so a source
 * outside the list is not reached from here.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  // Stopped before the swap, while backend() still returns the back-end these voices were started
  // on.
  for (auto& r : sources_)
    if (AudioSource* s = r.get()) s->stopVoices();
  backend_ = std::move(backend);
}

void AudioSystem::track(AudioSource* source) { sources_.emplace_back(source); }

SilentAudioBackend* AudioSystem::silentBackend() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void AudioSystem::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  syncAll();
}

void AudioSystem::setPaused(bool paused) {
  paused_ = paused;
  syncAll();
}

void AudioSystem::syncAll() {
  for (auto& r : sources_)
    if (AudioSource* s = r.get()) s->sync();
}

void AudioSystem::onFrame() {
  for (auto& r : sources_)
    if (AudioSource* s = r.get()) s->tick(Time::unscaledDeltaTime);
  std::erase_if(sources_, [](const Ref<AudioSource>& r) {
    AudioSource* s = r.get();
    if (s && s->hasVoices()) return false;
    // Clears the source's tracked_ flag as its entry goes, so flag and list agree.
    if (s) s->untracked();
    return true;
  });
}

}  // namespace engine
