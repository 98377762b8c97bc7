#pragma once
// The board object's older sound player: a music playlist that keeps a random clip playing while a level is
// played (checked every 2 s), a switch for effects, and effect slots that ignore a replay within 0.1 s.
// The board plays its sounds through the main sound service; these slots stay for scenes that bind clips.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

// One effect slot: its clip, and whether a play now is heard (off for a moment after each play).
struct customAudio {
  static constexpr float kReplayGuard = 0.1f;
  std::string audioClip;
  bool canPlay = true;

  // Once, on the game scene's player, while effects and the sound switch are on.
  void play();
  engine::Routine coolDown(float timer);
};

class AudioPlayer : public engine::Component {
 public:
  static constexpr float kPlaylistSeconds = 2;

  // The game scene's player (the board manager's) and whether its level still runs: the play core
  // installs them when the game's scenes are set up; unset, there is no game scene.
  static inline std::function<AudioPlayer*()> levelPlayer;
  static inline std::function<bool()> levelRunning;

  engine::Ref<engine::AudioSource> player;
  engine::Ref<engine::AudioSource> bgmPlayer;
  std::vector<std::string> bgm;
  bool enableMusic = true;
  bool enableSoundFX = true;

  customAudio gameOverSoundFx, switchSoundFx, switchDropSoundFx, DropSoundFx, matchSoundFx, specialMatchSoundFx,
      badMoveSoundFx, arrowSoundFx, bombSoundFx, matchFiveSoundFx, matchSixSoundFx, rockPanelHitFx,
      shadedPanelHitFx, icePanelHitFx, lockedPanelHitFx, convertingSpecialFx, treasureCollectedFx, treasureLostFx,
      comboLowFx, comboMidFx, comboHighFx;

  void awake() override;

  // A random playlist clip on the music source, played when music is allowed.
  void loadBGM();
  // Every 2 s: a new clip once the last one ended, while the level runs and music is on.
  engine::Routine playNextBGM();
  // Pauses the music, or resumes it (when the music switch allows).
  void toggleBGM();
  void toggleFX() { enableSoundFX = !enableSoundFX; }

 private:
  bool musicAllowed() const;
};
