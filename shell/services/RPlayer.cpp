/*
 * Plays background music on one source and short clips on four others, with two flags that hold
 * back new playback while muted. awake takes the flags from the stored switches; after that the
 * Enable and Disable methods change them together with the sources' own state. The clip methods
 * all end in playOn, which checks the flag, the source and the index.
 */
#include "shell/services/RPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "shell/services/SETTINGUTILS.h"

void RPlayer::awake() {
  obj = this;
  SETTINGUTILS::GetSaved_MusicStatus();
  ismutemusic = !SETTINGUTILS::music;
  SETTINGUTILS::GetSaved_SoundStatus();
  ismutesound = !SETTINGUTILS::sound;
  if (PlayMusicDefault) PlayBgM(PlayMusicLoop);
}

void RPlayer::onDestroy() {
  // awake overwrites obj unconditionally, so a newer player may be registered by now, and its
  // entry must survive this one's end.
  if (obj.get() == this) obj = nullptr;
}

void RPlayer::PlayBgM(bool sloop) {
  engine::AudioSource* music = MUSICSOURCE.get();
  if (ismutemusic || !music || bg_music_clip.empty()) return;
  music->clip = bg_music_clip;
  music->loop = sloop;
  music->play();
}

void RPlayer::StopBgM() {
  if (ismutemusic) return;
  if (engine::AudioSource* music = MUSICSOURCE.get()) music->stop();
}

void RPlayer::setEffects(bool on) {
  ismutesound = !on;
  for (auto* source : {SOUNDSOURCE.get(), SOURCE3.get(), SOURCE4.get(), SOURCE5.get()})
    if (source) {
      source->setEnabled(on);
      source->mute = !on;
    }
}

void RPlayer::EnableSounds() { setEffects(true); }
void RPlayer::DisableSounds() { setEffects(false); }

void RPlayer::EnableMusic() {
  if (engine::AudioSource* music = MUSICSOURCE.get()) {
    music->setEnabled(true);
    music->mute = false;
  }
  // The flag must fall before PlayBgM, which returns while it is set. The music restarts looped
  // whatever PlayMusicLoop says.
  ismutemusic = false;
  PlayBgM(true);
}

void RPlayer::DisableMusic() {
  ismutemusic = true;
  if (engine::AudioSource* music = MUSICSOURCE.get()) {
    music->setEnabled(false);
    music->mute = true;
  }
}

void RPlayer::playOn(engine::AudioSource* source, const std::vector<std::string>& clips, int index, uint64_t delay) {
  // With three clips, indexes 0 to 2 pass; -1 and 3 leave the source untouched.
  if (ismutesound || !source || index < 0 || index >= static_cast<int>(clips.size())) return;
  // One clip at a time a source: a new play cuts the one before.
  source->clip = clips[static_cast<size_t>(index)];
  source->play(delay);
}

void RPlayer::PlayClip(int clipindex, uint64_t) { playOn(SOUNDSOURCE.get(), soundclips, clipindex, 0); }

void RPlayer::PlaySource3Clip(int clipindex, uint64_t delayy, const std::string&) {
  playOn(SOURCE3.get(), source3clips, clipindex, delayy);
}

void RPlayer::PlaySource4Clip(int clipindex, uint64_t delayy) {
  // The mascot's clip plays out before it takes another.
  if (SOURCE4 && SOURCE4->isPlaying()) return;
  playOn(SOURCE4.get(), source4clips, clipindex, delayy);
}

void RPlayer::PlaySource5Clip(int clipindex, uint64_t delayy) { playOn(SOURCE5.get(), source5clips, clipindex, delayy); }
