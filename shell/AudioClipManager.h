#pragma once
// The app-wide sound-effect player: plays the in-game effect of a sound value once, at that effect's
// volume, through one audio source on a persistent object. Each value's clip is named as the value
// ("MatchSound"); a value whose clip the sound table lacks plays nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

enum class InGameSounds : int {
  BG = 0,
  Button,
  Loading,
  Popup,
  Switch,
  Drop,
  MatchSound,
  SpecialMatch,
  WrongMove,
  HorizontalVerticalPower,
  BombSoundFX,
  MatchFive,
  MatchSix,
  Rock,
  Shaded,
  Frozen,
  Lock,
  ConvertSpecial,
  Treasure,
  Combo,
  Hint,
  ShowHintTransition,
  BoomEffect,
  GamePlayStar,
  LevelComplete,
  LevelCompleteStar,
  LevelFail,
  SwitchDrop,
  ChocolateGrow,
  FindCandy,
  Gift,
  PanelMove,
  SurpriseEnemy,
  SurpriseCoins,
  ColorBlockerBlast,
  PowerMergeSound,
  SlideOut,
  VerticalPower,
  LevelCompleteStar2,
  LevelCompleteStar3,
  outOfMove,
  pick,
  powerUpGenerate,
  plane,
  birdFly,
  boardMove,
  plane2,
  planeIdle,
};

class AudioClipManager : public engine::Component {
 public:
  static constexpr int kSoundCount = static_cast<int>(InGameSounds::planeIdle) + 1;

  // The player; made on a persistent object named "AudioClipManager" when there is none.
  static AudioClipManager* Instance();
  // The clip name of a value ("MatchSound" for MatchSound) and the volume it plays at.
  static const char* clipName(InGameSounds value);
  static float volumeOf(InGameSounds value);

  // Clip per value (index = value); the value's own name unless the scene changes it.
  std::vector<std::string> Sounds;
  // Voices of the feeding character, by index.
  std::vector<std::string> FeedCharacterSounds;

  AudioClipManager();

  // Plays the effect once at its volume; nothing for the music slot or a value without a clip.
  void Play(InGameSounds value);
  void PlayFeedSound(int index);
  // The slot is in the list and its clip is in the sound table.
  bool canPlay(int index) const;

  void awake() override;
  void onDestroy() override;

 private:
  void playMusic(const std::string& clip);
  void playOnce(const std::string& clip, float volume);
  engine::AudioSource* source();

  engine::Ref<engine::AudioSource> source_;
  static inline engine::Ref<AudioClipManager> instance_;
};
