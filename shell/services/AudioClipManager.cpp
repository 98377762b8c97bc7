/*
 * Turns a sound number into a clip name and hands that name to one of two players: BGSoundManager
 * for slot 0, SoundManager for the rest. The numbered requests pass through canPlay first, so a
 * bad index or an unknown clip ends in silence rather than an error. In-game requests also consult
 * the effects switch and a volume per sound, which the menu, map and voice requests skip. One
 * registered instance is shared by callers; awake, onDestroy and Instance keep that registration.
 */
#include "shell/services/AudioClipManager.h"

#include <array>

#include "engine/audio/SoundTable.h"
#include "engine/core/GameObject.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/FXToggle.h"
#include "shell/services/SoundManager.h"

using engine::GameObject;

namespace {
// The position is the enum value: MatchSound is 6 and kNames[6] is "MatchSound". A new sound needs
// its name at the same place here, or every later value plays its neighbour's clip. A missing
// entry would leave a null pointer, from which the constructor cannot build a string.
constexpr std::array<const char*, AudioClipManager::kSoundCount> kNames = {
    "BG",         "Button",         "Loading",       "Popup",
    "Switch",     "Drop",           "MatchSound",    "SpecialMatch",
    "WrongMove",  "HorizontalVerticalPower", "BombSoundFX", "MatchFive",
    "MatchSix",   "Rock",           "Shaded",        "Frozen",
    "Lock",       "ConvertSpecial", "Treasure",      "Combo",
    "Hint",       "ShowHintTransition", "BoomEffect", "GamePlayStar",
    "LevelComplete", "LevelCompleteStar", "LevelFail", "SwitchDrop",
    "ChocolateGrow", "FindCandy",   "Gift",          "PanelMove",
    "SurpriseEnemy", "SurpriseCoins", "ColorBlockerBlast", "PowerMergeSound",
    "SlideOut",   "VerticalPower",  "LevelCompleteStar2", "LevelCompleteStar3",
    "outOfMove",  "pick",           "powerUpGenerate", "plane",
    "birdFly",    "boardMove",      "plane2",        "planeIdle",
};
}  // namespace

AudioClipManager::AudioClipManager() : Sounds(kNames.begin(), kNames.end()) {}

AudioClipManager* AudioClipManager::Instance() {
  if (instance_) return instance_.get();
  const bool anyLives = engine::LiveCount<AudioClipManager>::live > 0;
  if (auto* found = anyLives ? GameObject::findObjectOfType<AudioClipManager>() : nullptr) {
    instance_ = found;
    return found;
  }
  instance_ = GameObject::create("AudioClipManager")->addComponent<AudioClipManager>();
  return instance_.get();
}

const char* AudioClipManager::clipName(InGameSounds value) {
  const int i = static_cast<int>(value);
  return i >= 0 && i < kSoundCount ? kNames[static_cast<size_t>(i)] : "";
}

float AudioClipManager::volumeOf(InGameSounds value) {
  switch (value) {
    case InGameSounds::MatchSound: return 0.4f;
    case InGameSounds::Drop: return 0.075f;
    case InGameSounds::HorizontalVerticalPower:
    case InGameSounds::BombSoundFX:
    case InGameSounds::FindCandy:
    case InGameSounds::VerticalPower: return 0.5f;
    default: return 1.0f;
  }
}

void AudioClipManager::awake() {
  // The first player to register stays; a later one does not displace it.
  if (!instance_) instance_ = this;
}

void AudioClipManager::onDestroy() {
  // A second player being destroyed must not clear the registration of the one still in use.
  if (instance_.get() == this) instance_ = nullptr;
}

bool AudioClipManager::canPlay(int index) const {
  // The bound is the list's own size, not kSoundCount, because a scene may supply a shorter or
  // longer list.
  if (index < 0 || index >= static_cast<int>(Sounds.size())) return false;
  const std::string& clip = Sounds[static_cast<size_t>(index)];
  return !clip.empty() && engine::SoundTable::builtIn().has(clip);
}

void AudioClipManager::Play(InGameSounds value) {
  const int index = static_cast<int>(value);
  if (!canPlay(index)) return;
  const std::string& clip = Sounds[static_cast<size_t>(index)];
  if (value != InGameSounds::BG) {
    // Only effects ask this switch; music has already been let past.
    if (FXToggle::effectsSwitchedOff()) return;
    SoundManager::Instance()->PlayAudioClip(clip, volumeOf(value));
    return;
  }
  // The level's music rises from a tenth to full volume over 1.5 s.
  BGSoundManager* music = BGSoundManager::Instance();
  // SetVolume takes per cent and fadeVolume a fraction, so 10 here is 0.1 and the fade ends at 1.
  // The low volume is set first so that the fade starts from it.
  music->SetVolume(10);
  music->fadeVolume(1, 1.5f, 0, engine::Ease::OutExpo);
  music->PlayAudioClip(clip);
}

void AudioClipManager::Play(MenuSounds value) { playPlain(static_cast<int>(value)); }
void AudioClipManager::Play(LevelSelectionSounds value) { playPlain(static_cast<int>(value)); }
void AudioClipManager::Play(int value) { playPlain(value); }

void AudioClipManager::playPlain(int index) {
  if (!canPlay(index)) return;
  const std::string& clip = Sounds[static_cast<size_t>(index)];
  if (index == 0)
    BGSoundManager::Instance()->PlayAudioClip(clip);
  else
    SoundManager::Instance()->PlayAudioClip(clip, 1.0f);
}

void AudioClipManager::playFrom(const std::vector<std::string>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const std::string& clip = list[static_cast<size_t>(index)];
  if (!clip.empty() && engine::SoundTable::builtIn().has(clip)) SoundManager::Instance()->PlayAudioClip(clip, 1.0f);
}

void AudioClipManager::PlayCharacterSound(int index) { playFrom(CharacterSounds, index); }
void AudioClipManager::PlayDogSound(int index) { playFrom(DogSounds, index); }
void AudioClipManager::PlayFeedSound(int index) { playFrom(FeedCharacterSounds, index); }

engine::Routine AudioClipManager::PlaywithDelay(int soundIndex) {
  co_await engine::nextFrame();
  // Checked after the wait, against the list as it stands in that frame.
  if (canPlay(soundIndex)) SoundManager::Instance()->PlayAudioClip(Sounds[static_cast<size_t>(soundIndex)], 0.5f);
}
