/*
 * Plays one-shot clips through a growing set of child sources. PlayAudioClip takes an idle
 * PlaySound or makes one, then runs its play routine on the pool; isPlayingClip marks the source
 * busy until that routine ends. Mute and volume changes travel as static events to the sources
 * subscribed at that moment, and newSource copies IsMute for those made later.
 */
#include "shell/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using engine::GameObject;

SoundManager* SoundManager::Instance() {
  if (instance_) return instance_.get();
  if (auto* found = GameObject::findObjectOfType<SoundManager>(true)) {
    instance_ = found;
    return found;
  }
  GameObject* holder = GameObject::create("SoundManager");
  engine::dontDestroyOnLoad(holder);
  instance_ = holder->addComponent<SoundManager>();
  return instance_.get();
}

void SoundManager::awake() {
  // The first pool to register stays; a later one leaves the registration alone.
  if (!instance_) instance_ = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void SoundManager::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void SoundManager::setIsMute(bool mute) {
  IsMute = mute;
  MuteEvent.raise(mute);
}

// 50 per cent reaches the sources as 0.5. It lasts until a source's next clip, since play sets the
// volume again.
void SoundManager::SetVolume(float percent) { SetVolumeEvent.raise(percent * 0.01f); }

engine::AudioSource* SoundManager::PlayAudioClip(const std::string& clip, float volume) {
  if (clip.empty()) return nullptr;
  PlaySound* player = idleSource();
  if (!player) player = newSource();
  // The routine is the pool's: a source stays busy for its clip's length whatever becomes of the scene.
  startRoutine(player->play(clip, volume));
  return player->source();
}

engine::AudioSource* SoundManager::PlayAudioClip(int clipNo) {
  if (clipNo < 0 || clipNo >= static_cast<int>(Clips.size())) return nullptr;
  return PlayAudioClip(Clips[static_cast<size_t>(clipNo)], 1.0f);
}

engine::AudioSource* SoundManager::PlayAudioClipWith(const std::string& prefab, const std::string& clip) {
  // The template stays set for later calls and matters only when a source is made; an idle source
  // is reused whatever it was copied from.
  CustomAudioSourcePrefab = prefab;
  return PlayAudioClip(clip, 1.0f);
}

engine::AudioSource* SoundManager::PlayAudioClipWith(const std::string& prefab, int clipNo) {
  CustomAudioSourcePrefab = prefab;
  return PlayAudioClip(clipNo);
}

size_t SoundManager::clipsPlaying() {
  // Reads instance_ directly, as Instance() would make a pool just to count it.
  const SoundManager* pool = instance_.get();
  if (!pool) return 0;
  size_t busy = 0;
  for (const auto& entry : pool->AudioSources)
    if (const PlaySound* p = entry.get(); p && p->isPlayingClip) ++busy;
  return busy;
}

// Entries whose object is gone are skipped but stay in the list.
PlaySound* SoundManager::idleSource() {
  for (auto& entry : AudioSources)
    if (PlaySound* p = entry.get(); p && !p->isPlayingClip) return p;
  return nullptr;
}

PlaySound* SoundManager::newSource() {
  GameObject* holder = nullptr;
  // An unknown template name falls back to a plain object.
  if (!CustomAudioSourcePrefab.empty() && engine::Engine::current().hasTemplate(CustomAudioSourcePrefab))
    holder = engine::instantiate(CustomAudioSourcePrefab);
  if (!holder) holder = GameObject::create("AudioSource");
  holder->transform()->setParent(transform(), false);
  auto* player = holder->addComponent<PlaySound>();
  engine::AudioSource* source = player->source();
  source->mute = IsMute;
  source->volume = 1;
  AudioSources.emplace_back(player);
  // Named after the entry is added, so the first source gets number 1.
  holder->name = "AudioSource" + std::to_string(AudioSources.size());
  return player;
}

void SoundManager::resetStatics() {
  IsMute = false;
  SetVolumeEvent.clear();
  MuteEvent.clear();
  instance_ = nullptr;
}

// ---- one source ----

engine::AudioSource* PlaySound::source() {
  if (!source_) {
    auto* s = gameObject()->getComponent<engine::AudioSource>();
    if (!s) s = gameObject()->addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    source_ = s;
  }
  return source_.get();
}

// The clip is taken by value because the routine outlives the call; a reference could dangle by
// the time the wait ends.
engine::Routine PlaySound::play(std::string clip, float volume) {
  isPlayingClip = true;
  engine::AudioSource* s = source();
  s->volume = volume;
  s->playOneShot(clip, 1);
  // Busy for the clip's length in game time, heard or muted.
  co_await engine::wait(engine::SoundTable::builtIn().length(clip));
  isPlayingClip = false;
}

void PlaySound::onEnable() {
  SoundManager::MuteEvent.add(this, &PlaySound::setMute);
  SoundManager::SetVolumeEvent.add(this, &PlaySound::setVolume);
}

void PlaySound::onDisable() {
  SoundManager::MuteEvent.remove(this, &PlaySound::setMute);
  SoundManager::SetVolumeEvent.remove(this, &PlaySound::setVolume);
}

// Unsubscribes here too, so that no event can reach a destroyed source.
void PlaySound::onDestroy() { onDisable(); }

void PlaySound::setMute(bool mute) {
  // Uses source_ rather than source(), so an event does not create an audio source.
  if (engine::AudioSource* s = source_.get()) s->mute = mute;
}

void PlaySound::setVolume(float volume) {
  if (engine::AudioSource* s = source_.get()) s->volume = volume;
}
