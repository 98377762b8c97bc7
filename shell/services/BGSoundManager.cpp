/*
 * Keeps one background-music object reachable from any scene and hands out its audio source on
 * demand. Playback, volume and fades all go through source(), so they work before anything else
 * has touched the music. Mute is a static flag, kept apart from volume, and is copied to the
 * source when it is first bound and on each update.
 */
#include "shell/services/BGSoundManager.h"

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
  if (!instance_) instance_ = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
  source();
}

void BGSoundManager::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

engine::AudioSource* BGSoundManager::source() {
  // A source already on the object keeps its own volume and loop setting; the start values go to a
  // newly added one.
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

void BGSoundManager::fadeVolume(float to, float time, float delay, engine::Ease ease) {
  // Called for its side effect: the tween targets the object, so the source must exist first.
  source();
  engine::TweenEngine::volume(gameObject(), to, time).setDelay(delay).setEase(ease);
}

void BGSoundManager::setMute(bool mute) {
  IsMute = mute;
  Instance()->source()->mute = mute;
}

void BGSoundManager::PlayAudioClip(const std::string& clip) {
  engine::AudioSource* s = source();
  if (s->isPlaying()) s->stop();
  s->clip = clip;
  s->loop = true;
  s->play();
}

void BGSoundManager::StopPlaying() { source()->stop(); }

// 75 gives 0.75; the value is not clamped here.
void BGSoundManager::SetVolume(float percent) { source()->volume = percent * 0.01f; }

void BGSoundManager::resetStatics() {
  IsMute = false;
  instance_ = nullptr;
}
