#pragma once
// The persistent background-music player: one object kept across scenes with the music's audio source,
// looping, at volume 0.75 when made. Music off (the settings switch) is the source's mute flag; volume
// tweens (the level's fade-in, the celebration, the result pages) leave it alone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class AudioSource;
}

class BGSoundManager : public engine::Component {
 public:
  // Music off; applied to the source at once by setMute, and every frame.
  static inline bool IsMute = false;
  static constexpr float kStartVolume = 0.75f;

  // The player: the registered one, else one found in the scene, else a new persistent object
  // "BGSoundManager" whose audio source starts at volume 0.75.
  static BGSoundManager* Instance();
  static void setMute(bool mute);
  // The music source (made on first use).
  engine::AudioSource* source();
  // Plays the clip from its start, looping (a clip already playing starts over).
  void PlayAudioClip(const std::string& clip);
  void StopPlaying();
  // Volume in per cent.
  void SetVolume(float percent);
  // Tweens the source's volume to `to` over `time` seconds after `delay`; replaces a running fade.
  void fadeVolume(float to, float time, float delay = 0, engine::Ease ease = engine::Ease::Linear);

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  engine::Ref<engine::AudioSource> source_;
  static inline engine::Ref<BGSoundManager> instance_;
};
