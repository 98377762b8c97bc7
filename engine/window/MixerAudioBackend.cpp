#include "engine/window/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 16;

int mixerVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log::warning(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); playing silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kFirstChannels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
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
  chunks_[key] = chunk;
  return chunk;
}

void MixerAudioBackend::play(int voice, const Voice& v) {
  stop(voice);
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
  if (auto old = voiceOnChannel_.find(channel); old != voiceOnChannel_.end()) channelOfVoice_.erase(old->second);
  voiceOnChannel_[channel] = voice;
  channelOfVoice_[voice] = channel;
}

int MixerAudioBackend::channelOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  if (it == channelOfVoice_.end()) return -1;
  auto owner = voiceOnChannel_.find(it->second);
  return owner != voiceOnChannel_.end() && owner->second == voice ? it->second : -1;
}

void MixerAudioBackend::stop(int voice) {
  int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelOfVoice_.erase(voice);
  voiceOnChannel_.erase(channel);
}

void MixerAudioBackend::pause(int voice) {
  if (int channel = channelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::resume(int voice) {
  if (int channel = channelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::setVolume(int voice, float volume) {
  if (int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudioBackend::isPlaying(int voice) const {
  int channel = channelOf(voice);
  return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

}  // namespace engine
