/*
 * Checks the index and skips empty entries, then plays the clip through the object's own audio
 * source, added on first need, with the sound switch copied to it just before the play.
 */
#include "shell/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "shell/SoundManager.h"

void AudioPlayer::playClip(int index, float volume) {
  if (index < 0 || index >= static_cast<int>(clips.size()) || clips[static_cast<size_t>(index)].empty()) return;
  auto* source = gameObject()->getComponent<engine::AudioSource>();
  if (!source) {
    source = gameObject()->addComponent<engine::AudioSource>();
    source->playOnAwake = false;
  }
  source->mute = SoundManager::IsMute;
  source->playOneShot(clips[static_cast<size_t>(index)], volume);
}
