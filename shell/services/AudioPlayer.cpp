/*
 * Plays single effects with a short replay guard, and keeps a level's music going by polling. The
 * loop started on waking picks a random track whenever music is allowed, a level runs and the
 * source is silent. Effects and music may share one source.
 */
#include "shell/services/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/services/SETTINGUTILS.h"

void customAudio::play() {
  if (audioClip.empty() || !canPlay) return;
  AudioPlayer* ap = AudioPlayer::levelPlayer ? AudioPlayer::levelPlayer() : nullptr;
  if (!ap || !ap->enableSoundFX || !SETTINGUTILS::sound) return;
  if (engine::AudioSource* source = ap->player.get()) source->playOneShot(audioClip);
  // The routine runs on the player, which therefore has to live until the guard ends for the clip
  // to play again.
  ap->startRoutine(coolDown(kReplayGuard));
}

engine::Routine customAudio::coolDown(float timer) {
  // Flips rather than sets, so it relies on canPlay being true on entry, which play has checked.
  canPlay = !canPlay;
  co_await engine::wait(timer);
  canPlay = !canPlay;
}

void AudioPlayer::awake() {
  if (!player)
    if (engine::GameObject* g = engine::GameObject::find("AudioSource")) player = g->getComponent<engine::AudioSource>();
  if (!bgmPlayer && player) bgmPlayer = player;
  if (!player) engine::log::warning("audio source reference is null. Fix the AudioPlayer script reference !");
  if (!bgmPlayer) engine::log::warning("bgm audio source reference is null. Fix the AudioPlayer script reference !");
  startRoutine(playNextBGM());
}

bool AudioPlayer::musicAllowed() const { return enableMusic && SETTINGUTILS::music; }

void AudioPlayer::loadBGM() {
  engine::AudioSource* music = bgmPlayer.get();
  if (!music || bgm.empty()) return;
  music->clip = bgm[static_cast<size_t>(engine::Random::range(0, static_cast<int>(bgm.size())))];
  if (musicAllowed() && !music->clip.empty()) music->play();
}

engine::Routine AudioPlayer::playNextBGM() {
  for (;;) {
    engine::AudioSource* music = bgmPlayer.get();
    const bool running = levelRunning && levelRunning();
    // A finished track counts as not playing, so the next poll picks again, possibly the same one.
    if (enableMusic && music && !music->isPlaying() && running && SETTINGUTILS::music) loadBGM();
    co_await engine::wait(kPlaylistSeconds);
  }
}

void AudioPlayer::toggleBGM() {
  engine::AudioSource* music = bgmPlayer.get();
  if (music && !music->clip.empty() && music->isPlaying()) {
    music->pause();
    // Also keeps the polling loop from taking the paused source for a finished one and loading
    // another track.
    enableMusic = false;
    return;
  }
  if (music && !music->clip.empty() && SETTINGUTILS::music) {
    if (music->isPaused())
      music->unPause();
    else
      music->play();
  }
  // Set even if nothing could start here; the loop can then pick a track.
  enableMusic = true;
}
