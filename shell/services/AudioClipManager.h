#pragma once
// The scene's sound player: its Sounds list is indexed by the scene's sound enumeration (InGameSounds in
// the game, MenuSounds in the menu, LevelSelectionSounds on the map). Slot 0 is the scene's music, which
// goes to the persistent music player; every other slot plays once on the persistent pool of sources.
// The in-game list names each clip as its value ("MatchSound"); a slot whose clip the sound table lacks
// plays nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveCount.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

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

enum class MenuSounds : int {
  BG = 0,
  Button,
  Loading,
  titleLetter1,
  titleLetter2,
  titleLetter3,
  titleLetter4,
  titleMove,
  titleWord,
  charFall,
  charBounceUp,
  charBounceDown,
};

enum class LevelSelectionSounds : int {
  BG = 0,
  Button,
  Loading,
  Popup,
  SlideOut,
};

class AudioClipManager : public engine::Component {
 public:
  static constexpr int kSoundCount = static_cast<int>(InGameSounds::planeIdle) + 1;

  // The scene's player, found by type and kept until its scene goes; a scene that has none gets one with
  // the in-game list, so game code never needs to check.
  static AudioClipManager* Instance();
  // The clip name of a value ("MatchSound" for MatchSound) and the volume it plays at.
  static const char* clipName(InGameSounds value);
  static float volumeOf(InGameSounds value);

  // Clip per value (index = value); the value's own name unless the scene changes it.
  std::vector<std::string> Sounds;
  // Voices of the in-level character, a dog and the feeding character, by index.
  std::vector<std::string> CharacterSounds;
  std::vector<std::string> DogSounds;
  std::vector<std::string> FeedCharacterSounds;

  AudioClipManager();

  // Slot 0 starts the music; any other slot plays once on the pool. The in-game form fades the music up
  // from 0.1 to full over 1.5 s and plays effects at their own volumes; the other forms start the music
  // as it is and play every effect at full volume.
  void Play(InGameSounds value);
  void Play(MenuSounds value);
  void Play(LevelSelectionSounds value);
  void Play(int value);
  void PlayCharacterSound(int index);
  void PlayDogSound(int index);
  void PlayFeedSound(int index);
  // Next frame, slot soundIndex once at half volume.
  engine::Routine PlaywithDelay(int soundIndex);
  // The slot is in the list and its clip is in the sound table.
  bool canPlay(int index) const;

  void awake() override;
  void onDestroy() override;

  static void resetStatics() { instance_ = nullptr; }

 private:
  void playPlain(int index);
  static void playFrom(const std::vector<std::string>& list, int index);

  static inline engine::Ref<AudioClipManager> instance_;
  // How many players exist: with none, Instance() need not search the scene for one.
  engine::LiveCount<AudioClipManager> counted_;
};
