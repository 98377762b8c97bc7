#pragma once
// The persistent pool of one-shot sound sources. Each effect takes the first source that is not playing,
// so no source is made while one is idle; when all are busy a new one is added ("AudioSource1",
// "AudioSource2", ...). The pool only grows. The sound switch mutes every source through MuteEvent.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

class PlaySound;

class SoundManager : public engine::Component {
 public:
  // The sound switch's mute state; sources made later start with it.
  static inline bool IsMute = false;
  static inline engine::Event<float> SetVolumeEvent;
  static inline engine::Event<bool> MuteEvent;

  // The pool: the registered one, else one found, else a new persistent object "SoundManager".
  static SoundManager* Instance();
  // Stores the mute state and tells every live source.
  static void setIsMute(bool mute);
  // Volume for every live source, in per cent.
  static void SetVolume(float percent);
  // Sources of the pool busy with a clip now (each holds a routine until its clip ends); 0 without a pool.
  static size_t clipsPlaying();

  std::vector<engine::Ref<PlaySound>> AudioSources;
  // Template name copied for each new source; empty for a plain object with an audio source.
  std::string CustomAudioSourcePrefab;
  std::vector<std::string> Clips;

  // Plays the clip once at the volume on an idle (or new) source and returns that source; null for an
  // empty clip.
  engine::AudioSource* PlayAudioClip(const std::string& clip, float volume);
  engine::AudioSource* PlayAudioClip(int clipNo);
  // The two forms that first set the template (named apart: a clip name and a number would be ambiguous).
  engine::AudioSource* PlayAudioClipWith(const std::string& prefab, const std::string& clip);
  engine::AudioSource* PlayAudioClipWith(const std::string& prefab, int clipNo);

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  PlaySound* idleSource();
  PlaySound* newSource();

  static inline engine::Ref<SoundManager> instance_;
};

// One source of the pool: busy for the length of its clip, muted and turned by the pool's events.
class PlaySound : public engine::Component {
 public:
  bool isPlayingClip = false;

  engine::AudioSource* source();
  engine::Routine play(std::string clip, float volume);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void setMute(bool mute);
  void setVolume(float volume);
  engine::Ref<engine::AudioSource> source_;
};
