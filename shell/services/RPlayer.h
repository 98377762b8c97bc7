#pragma once
// The older screens' sound player: one music source and four effect sources, each with its own clip list,
// muted and unmuted by the older settings pages. The mute flags come from the stored switches when the
// player is made; afterwards only its own switches change them. Sources 3 to 5 start their clip a moment
// late (a delay in samples); source 4 lets a clip finish before it takes another.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

class RPlayer : public engine::Component {
 public:
  static inline engine::Ref<RPlayer> obj;

  engine::Ref<engine::AudioSource> MUSICSOURCE, SOUNDSOURCE, SOURCE3, SOURCE4, SOURCE5;
  std::string bg_music_clip;
  std::vector<std::string> soundclips, source3clips, source4clips, source5clips;
  bool ismutemusic = false;
  bool ismutesound = false;
  bool PlayMusicDefault = true;
  bool PlayMusicLoop = true;

  void awake() override;
  void onDestroy() override;

  void PlayBgM(bool sloop);
  void StopBgM();
  void EnableSounds();
  void DisableSounds();
  void EnableMusic();
  void DisableMusic();
  // Slot clipindex of the source's list; PlayClip starts at once (its delay is not used), the others after
  // delayy samples. The third argument of PlaySource3Clip is not used.
  void PlayClip(int clipindex, uint64_t delayy);
  void PlaySource3Clip(int clipindex, uint64_t delayy, const std::string& unused);
  void PlaySource4Clip(int clipindex, uint64_t delayy);
  void PlaySource5Clip(int clipindex, uint64_t delayy);

  static void resetStatics() { obj = nullptr; }

 private:
  void playOn(engine::AudioSource* source, const std::vector<std::string>& clips, int index, uint64_t delay);
  void setEffects(bool on);
};
