/*
 * Turns voice numbers into SDL_mixer calls. play() first offers a voice to the single music stream
 * and otherwise decodes the clip and puts it on a channel; the other controls check for the
 * streamed voice before they look up a channel. Two maps, voice to channel and channel to voice,
 * are kept in step so that a voice whose channel was reused cannot affect the new sound. The count
 * of mixed frames is shared by the whole process and restarts at each successful open().
 */
#include "engine/window/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A starting number: play() doubles it when no channel is free.
constexpr int kFirstChannels = 16;
// Frames mixed per callback: about 46 ms at 44.1 kHz, so the audio thread sleeps between its ~22 wake-ups
// a second; sounds start that much late at most.
constexpr int kBufferFrames = 2048;

// Atomic because the mixer's callback adds to it on the audio thread while secondsMixed() reads it
// from another.
std::atomic<int64_t> mixedFrames{0};
// 2 channels of 2 bytes give 4; open() sets the real value before it registers the callback that
// divides by it.
int bytesPerFrame = 4;

void countMixed(void*, Uint8*, int bytes) { mixedFrames += bytes / bytesPerFrame; }

// NaN is turned into 0 first, since clamp would let it through to the rounding. With
// MIX_MAX_VOLUME at 128, 0.5 gives 64 and anything above 1 gives 128.
int mixerVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Each failure undoes the steps already taken, in reverse order, so a null result leaves no audio
// subsystem held by this call.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(NullDevice nullDevice) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (nullDevice == NullDevice::Refuse && isNullDriver(SDL_GetCurrentAudioDriver())) {
    // Its thread would mix as fast as it can for nobody.
    log::info(std::string("audio: the \"") + SDL_GetCurrentAudioDriver() + "\" driver plays nothing; playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    log::warning(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); playing silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kFirstChannels);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels))
    bytesPerFrame = std::max(1, channels * SDL_AUDIO_BITSIZE(format) / 8);
  mixedFrames = 0;
  Mix_SetPostMix(countMixed, nullptr);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

double MixerAudioBackend::secondsMixed() { return static_cast<double>(mixedFrames.load()) / kFrequency; }

bool MixerAudioBackend::isNullDriver(const char* driver) {
  // SDL gives no name when no audio driver is running, which counts as playing nothing.
  if (!driver) return true;
  const std::string d = driver;
  return d == "dummy" || d == "disk";
}

// The callback goes first, then the music and channels are stopped so that no chunk is freed while
// it sounds; the music and chunks are freed before the device closes.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  if (music_) stopStreamed();
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::load(const std::filesystem::path& file) {
  std::string key = file.string();
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
  if (!chunk) log::warning("audio: cannot load " + key + " (" + Mix_GetError() + ")");
  // A failed load is stored as null too, so later plays of that file neither read it nor log
  // again.
  chunks_[key] = chunk;
  return chunk;
}

// Measures the file as stored, not decoded: 32768 bytes or more streams. A size that cannot be
// read counts as small, which leaves the file to load().
bool MixerAudioBackend::streams(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return !ec && size >= kStreamBytes;
}

// False means that nothing was started and music_ is as it was, so play() goes on with a decoded
// chunk.
bool MixerAudioBackend::playStreamed(int voice, const Voice& v) {
  if (!v.loop || music_ || !streams(v.file)) return false;
  music_ = Mix_LoadMUS(v.file.string().c_str());
  if (!music_) return false;
  if (Mix_PlayMusic(music_, -1) != 0) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
    return false;
  }
  Mix_VolumeMusic(mixerVolume(v.volume));
  musicVoice_ = voice;
  return true;
}

void MixerAudioBackend::stopStreamed() {
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicVoice_ = 0;
}

void MixerAudioBackend::play(int voice, const Voice& v) {
  // Starting a voice again ends its earlier sound first, which also frees the stream if this voice
  // held it.
  stop(voice);
  if (playStreamed(voice, v)) return;
  Mix_Chunk* chunk = load(v.file);
  if (!chunk) return;
  int loops = v.loop ? -1 : 0;
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    // Every channel is busy: make more rather than cut a sound short.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, loops);
  }
  if (channel < 0) {
    log::warning("audio: no channel for " + v.clip + " (" + Mix_GetError() + ")");
    return;
  }
  Mix_Volume(channel, mixerVolume(v.volume));
  // A sound that ends by itself leaves its entries behind. When its channel is handed out again,
  // the old voice must lose its entry here.
  if (auto old = voiceOnChannel_.find(channel); old != voiceOnChannel_.end()) channelOfVoice_.erase(old->second);
  voiceOnChannel_[channel] = voice;
  channelOfVoice_[voice] = channel;
}

// Both maps must agree; a finished voice still has its channel until another voice takes it, so a
// result of 0 or more does not mean that it sounds.
int MixerAudioBackend::channelOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  if (it == channelOfVoice_.end()) return -1;
  auto owner = voiceOnChannel_.find(it->second);
  return owner != voiceOnChannel_.end() && owner->second == voice ? it->second : -1;
}

void MixerAudioBackend::stop(int voice) {
  if (music_ && voice == musicVoice_) return stopStreamed();
  int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelOfVoice_.erase(voice);
  voiceOnChannel_.erase(channel);
}

void MixerAudioBackend::pause(int voice) {
  if (music_ && voice == musicVoice_) return Mix_PauseMusic();
  if (int channel = channelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::resume(int voice) {
  if (music_ && voice == musicVoice_) return Mix_ResumeMusic();
  if (int channel = channelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::setVolume(int voice, float volume) {
  if (music_ && voice == musicVoice_) {
    Mix_VolumeMusic(mixerVolume(volume));
    return;
  }
  if (int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudioBackend::isPlaying(int voice) const {
  if (music_ && voice == musicVoice_) return Mix_PlayingMusic() && !Mix_PausedMusic();
  int channel = channelOf(voice);
  // Mix_Playing also counts a paused channel as playing, hence the second test.
  return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

}  // namespace engine
