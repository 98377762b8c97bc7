/*
 * Starts voices on the audio back-end and keeps a clock for each, since the back-end interface has
 * no way to report that a clip ended. Immediate, delayed and one-shot plays all end in startVoice,
 * and the source is tracked by the audio system so that tick can count down a delay, advance the
 * voices and drop finished ones. sync compares the wanted pause and volume with what was last sent
 * and passes on the differences, so public fields such as volume and mute can simply be assigned.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenAccessors.h"

namespace engine {

namespace {
// Volume tweens find audio sources through the tween accessors; register once, on first use.
void registerVolumeTween() {
  static const bool done = [] {
    TweenAccessors::registerVolume<AudioSource>([](const AudioSource& s) { return s.volume; },
                                                [](AudioSource& s, float v) { s.volume = v; });
    return true;
  }();
  (void)done;
}

// With create false the result may be null, so paths that only stop, sync or tick check for it and
// do nothing without an audio system.
AudioSystem* audio(bool create) {
  if (!Engine::exists()) return nullptr;
  return create ? &Engine::current().system<AudioSystem>() : Engine::current().findSystem<AudioSystem>();
}

std::string ownerName(const Component& c) { return c.gameObject() ? c.gameObject()->name : std::string("?"); }
}  // namespace

AudioSource::AudioSource() { registerVolumeTween(); }

AudioSource::AudioSource(std::string c) : clip(std::move(c)) { registerVolumeTween(); }

// Voices, pause and tracking keep their defaults: with copied voice ids, stopping the copy would
// silence the original. A new setting has to be added to this list by hand.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      loop(o.loop),
      pitch(o.pitch),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      ignoreListenerPause(o.ignoreListenerPause) {}

// ---- control ----

bool AudioSource::playable() const {
  if (clip.empty()) {
    log::warning("AudioSource.play on " + ownerName(*this) + ": no clip set");
    return false;
  }
  if (!SoundTable::builtIn().has(clip)) {
    log::warning("AudioSource.play on " + ownerName(*this) + ": unknown clip \"" + clip + "\"");
    return false;
  }
  return true;
}

void AudioSource::play() {
  if (!playable()) return;
  // Cancels a waiting delayed start, which would otherwise restart the clip later from tick.
  pendingStart_ = -1;
  stopWhere(true);
  paused_ = false;
  startVoice(clip, 1, loop, true);
}

// Refusals are checked here at the call, before the current main voice is stopped, so a refused
// play leaves the sound as it was.
void AudioSource::play(uint64_t delaySamples) {
  if (delaySamples == 0) return play();
  if (!playable()) return;
  if (!isActiveAndEnabled()) {
    log::warning("AudioSource on " + ownerName(*this) + " cannot play while disabled or inactive");
    return;
  }
  stopWhere(true);
  paused_ = false;
  // 22,050 samples give 0.5 seconds.
  pendingStart_ = static_cast<double>(delaySamples) / kDelaySampleRate;
  // No voice exists yet, so the source must be tracked now for tick to run the countdown.
  if (!tracked_) {
    tracked_ = true;
    audio(true)->track(this);
  }
}

void AudioSource::playOneShot(const std::string& c, float volumeScale) {
  if (!SoundTable::builtIn().has(c)) {
    log::warning("AudioSource.playOneShot on " + ownerName(*this) + ": unknown clip \"" + c + "\"");
    return;
  }
  startVoice(c, std::max(0.0f, volumeScale), false, false);
}

void AudioSource::startVoice(const std::string& clipName, float scale, bool loops, bool isMain) {
  if (!isActiveAndEnabled()) {
    log::warning("AudioSource on " + ownerName(*this) + " cannot play while disabled or inactive");
    return;
  }
  AudioSystem& sys = *audio(true);
  const SoundTable& table = SoundTable::builtIn();
  Voice v;
  v.id = sys.newVoice();
  v.clip = clipName;
  v.length = table.length(clipName);
  v.scale = scale;
  v.loop = loops;
  v.main = isMain;
  v.startFrame = Time::frameCount;
  // Recorded as already sent because play passes it along; sync then stays quiet until the volume
  // changes.
  v.sentVolume = effectiveVolume(v);
  sys.backend().play(v.id, {clipName, table.path(clipName), v.sentVolume, loops, pitch});
  voices_.push_back(std::move(v));
  // sync acts only when the pause state flips, so a one-shot added to voices already paused has to
  // be paused here.
  if (backendPaused_) sys.backend().pause(voices_.back().id);
  if (!tracked_) {
    tracked_ = true;
    sys.track(this);
  }
  sync();
}

void AudioSource::stop() {
  paused_ = false;
  pendingStart_ = -1;
  stopWhere(false);
}

void AudioSource::stopVoices() { stopWhere(false); }

// Drops the main voice or all of them, telling the back-end about each if there is an audio
// system.
void AudioSource::stopWhere(bool mainOnly) {
  AudioSystem* sys = audio(false);
  std::erase_if(voices_, [&](const Voice& v) {
    if (mainOnly && !v.main) return false;
    if (sys) sys->backend().stop(v.id);
    return true;
  });
  // The flag describes existing voices; left true, it would make the next voice start paused.
  if (voices_.empty()) backendPaused_ = false;
}

void AudioSource::pause() {
  paused_ = true;
  sync();
}

void AudioSource::unPause() {
  paused_ = false;
  sync();
}

bool AudioSource::isPlaying() const { return (!voices_.empty() || pendingStart_ >= 0) && !paused_; }

float AudioSource::time() const {
  for (auto& v : voices_)
    if (v.main) return static_cast<float>(v.elapsed);
  return 0;
}

void AudioSource::setTime(float seconds) {
  for (auto& v : voices_)
    if (v.main) v.elapsed = std::clamp(static_cast<double>(seconds), 0.0, v.length);
}

float AudioSource::clipLength() const { return SoundTable::builtIn().length(clip); }

// ---- lifecycle ----

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

// ---- playback ----

AudioSystem* AudioSource::audioSystem() { return audio(false); }

bool AudioSource::pausedNow(const AudioSystem* sys) const {
  return paused_ || (sys && sys->paused() && !ignoreListenerPause);
}

// Volume 0.5, one-shot scale 0.8 and listener volume 0.5 give 0.2. Only the source's own volume is
// clamped to 0..1 here.
float AudioSource::effectiveVolume(const Voice& v, const AudioSystem* sys) const {
  if (mute) return 0;
  return std::clamp(volume, 0.0f, 1.0f) * v.scale * (sys ? sys->volume() : 1.0f);
}

void AudioSource::sync() { sync(audio(false)); }

void AudioSource::sync(AudioSystem* sys) {
  if (!sys || voices_.empty()) return;
  const bool p = pausedNow(sys);
  if (p != backendPaused_) {
    backendPaused_ = p;
    for (auto& v : voices_) p ? sys->backend().pause(v.id) : sys->backend().resume(v.id);
  }
  for (auto& v : voices_) {
    float target = effectiveVolume(v, sys);
    if (target == v.sentVolume) continue;
    v.sentVolume = target;
    sys->backend().setVolume(v.id, target);
  }
}

void AudioSource::tick(double seconds) {
  AudioSystem* sys = audio(false);
  sync(sys);
  // A paused source with no voices has backendPaused_ false, so the last test is what holds its
  // delayed start still.
  if (!sys || backendPaused_ || (paused_ && voices_.empty())) return;
  if (pendingStart_ >= 0) {
    pendingStart_ -= seconds;
    // The small tolerance absorbs rounding left by repeated subtraction, which could otherwise
    // delay the start by a frame.
    if (pendingStart_ <= 1e-9) {
      pendingStart_ = -1;
      startVoice(clip, 1, loop, true);
    }
  }
  // A negative pitch counts as 0: the voice's clock stands still instead of running backwards.
  const double rate = std::max(0.0f, pitch);
  std::erase_if(voices_, [&](Voice& v) {
    // A voice started this frame has not been heard yet.
    if (v.startFrame == Time::frameCount) return false;
    v.elapsed += seconds * rate;
    if (v.loop) {
      // Wraps into the clip: 0.35 s into a 0.3 s loop becomes 0.05 s. The length check avoids fmod
      // by zero, which gives NaN.
      if (v.length > 0) v.elapsed = std::fmod(v.elapsed, v.length);
      return false;
    }
    if (v.elapsed + 1e-6 < v.length) return false;
    sys->backend().stop(v.id);
    return true;
  });
  if (voices_.empty()) backendPaused_ = false;
}

}  // namespace engine
