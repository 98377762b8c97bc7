/*
 * Turns a sound value into a clip name and a volume and plays it if the sound table has the clip.
 * Effects and feeding voices share one audio source on this object, while the BG value goes to
 * BGSoundManager's source as looping music. The component is reached through Instance(), which
 * finds or creates it and keeps it in a static reference that is cleared when that component is
 * destroyed.
 */
#include "shell/AudioClipManager.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/GameObject.h"
#include "shell/BGSoundManager.h"
#include "shell/SoundManager.h"

using engine::GameObject;

namespace {
// Order must match InGameSounds, as the value is the index: MatchSound is 6 and so is its name
// here. A missing entry would leave a null pointer at the end, which the constructor cannot turn
// into a string.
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
  // A component placed in the scene is preferred over a new one, so its own clip lists are used
  // even when its awake() has not run yet.
  if (auto* found = GameObject::findObjectOfType<AudioClipManager>()) {
    instance_ = found;
    return found;
  }
  GameObject* holder = GameObject::create("AudioClipManager");
  engine::dontDestroyOnLoad(holder);
  instance_ = holder->addComponent<AudioClipManager>();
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
  if (!instance_) instance_ = this;
  source();
}

void AudioClipManager::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

// Found or added on first use, so playing works before awake() has run.
engine::AudioSource* AudioClipManager::source() {
  if (!source_) {
    auto* s = gameObject()->getComponent<engine::AudioSource>();
    if (!s) s = gameObject()->addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    source_ = s;
  }
  return source_.get();
}

bool AudioClipManager::canPlay(int index) const {
  // Checked against the list's real size, not kSoundCount, because the scene may shorten or extend
  // Sounds.
  if (index < 0 || index >= static_cast<int>(Sounds.size())) return false;
  const std::string& clip = Sounds[static_cast<size_t>(index)];
  return !clip.empty() && engine::SoundTable::builtIn().has(clip);
}

void AudioClipManager::Play(InGameSounds value) {
  const int index = static_cast<int>(value);
  if (!canPlay(index)) return;
  if (value == InGameSounds::BG) {
    playMusic(Sounds[static_cast<size_t>(index)]);
    return;
  }
  playOnce(Sounds[static_cast<size_t>(index)], volumeOf(value));
}

// The music slot plays on the music player's source, in a loop, fading up to full volume over 1.5 s.
void AudioClipManager::playMusic(const std::string& clip) {
  BGSoundManager* music = BGSoundManager::Instance();
  engine::AudioSource* source = music->source();
  source->clip = clip;
  source->loop = true;
  source->play();
  music->fadeVolume(1, 1.5f);
}

void AudioClipManager::PlayFeedSound(int index) {
  if (index < 0 || index >= static_cast<int>(FeedCharacterSounds.size())) return;
  const std::string& clip = FeedCharacterSounds[static_cast<size_t>(index)];
  if (!clip.empty() && engine::SoundTable::builtIn().has(clip)) playOnce(clip, 1);
}

void AudioClipManager::playOnce(const std::string& clip, float volume) {
  engine::AudioSource* s = source();
  // The mute flag is copied at each play, so a changed setting takes effect here with the next
  // effect or voice.
  s->mute = SoundManager::IsMute;
  s->playOneShot(clip, volume);
}
