/*
 * Finds or builds the single music player and keeps its audio source in step with the music
 * switch. Instance() and source() both look for an existing object before they make one, and cache
 * it. IsMute is copied to the source on every update, so changing the flag is enough to silence
 * the music.
 */
#include "shell/BGSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

BGSoundManager* BGSoundManager::Instance() {
  if (instance_) return instance_.get();
  if (auto* found = engine::GameObject::findObjectOfType<BGSoundManager>(true)) {
    instance_ = found;
    return found;
  }
  engine::GameObject* holder = engine::GameObject::create("BGSoundManager");
  engine::dontDestroyOnLoad(holder);
  instance_ = holder->addComponent<BGSoundManager>();
  return instance_.get();
}

void BGSoundManager::awake() {
  // The first player to wake registers; a later one does not take its place.
  if (!instance_) instance_ = this;
  source();
}

void BGSoundManager::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

engine::AudioSource* BGSoundManager::source() {
  if (!source_) {
    auto* s = gameObject()->getComponent<engine::AudioSource>();
    if (!s) {
      s = gameObject()->addComponent<engine::AudioSource>();
      s->volume = kStartVolume;
      s->loop = true;
      s->playOnAwake = false;
    }
    s->mute = IsMute;
    source_ = s;
  }
  return source_.get();
}

void BGSoundManager::update() {
  if (engine::AudioSource* s = source_.get()) s->mute = IsMute;
}

void BGSoundManager::fadeVolume(float to, float time, float delay) {
  // Called for its side effect: the tween below needs the audio source to be on the object
  // already.
  source();
  engine::TweenEngine::volume(gameObject(), to, time).setDelay(delay).setEase(engine::Ease::Linear);
}

void BGSoundManager::resetStatics() {
  IsMute = false;
  instance_ = nullptr;
}
