#pragma once
// The persistent background-music player: one object kept across scenes with the music's audio source.
// Music off is the source's mute flag; volume tweens (the celebration, the result pages) leave it alone.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

class BGSoundManager : public engine::Component {
 public:
  // Music off (the settings switch); applied to the source every frame.
  static inline bool IsMute = false;
  static constexpr float kStartVolume = 0.75f;

  // The player: the registered one, else one found in the scene, else a new persistent object
  // "BGSoundManager" whose audio source starts at volume 0.75.
  static BGSoundManager* Instance();
  // The music source (made on first use).
  engine::AudioSource* source();
  // Tweens the source's volume to `to` over `time` seconds after `delay`, linear; replaces a running fade.
  void fadeVolume(float to, float time, float delay = 0);

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  engine::Ref<engine::AudioSource> source_;
  static inline engine::Ref<BGSoundManager> instance_;
};
