#include "shell/services/SETTINGUTILS.h"

#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/SoundManager.h"

using engine::PlayerPrefs;

namespace {
bool readSwitch(const std::string& key) { return PlayerPrefs::getInt(key, 0) == 1; }
void storeSwitch(const std::string& key, bool on) { PlayerPrefs::setInt(key, on ? 1 : 0); }
}  // namespace

namespace {
// A stored switch, or on (and stored so) when there is none yet.
bool savedSwitch(const std::string& key) {
  if (PlayerPrefs::hasKey(key)) return readSwitch(key);
  storeSwitch(key, true);
  return true;
}
}  // namespace

// Both read before either is applied: applying one switch sets both mute states, so a switch not yet read
// this run (the start-up reads music first) would mute its service for nothing.
void SETTINGUTILS::GetSaved_MusicStatus() {
  music = savedSwitch(musicKEY);
  sound = savedSwitch(soundKEY);
  SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() { GetSaved_MusicStatus(); }

// The older settings board, which stores the first value of these two, is not part of this build; without
// it a missing key reads as on and nothing is stored.
void SETTINGUTILS::GetSaved_HintStatus() { Hint = PlayerPrefs::hasKey(HintKEY) ? readSwitch(HintKEY) : true; }

bool SETTINGUTILS::GetSaved_Notificationtatus() {
  Notification = PlayerPrefs::hasKey(NotifKey) ? readSwitch(NotifKey) : true;
  return Notification;
}

void SETTINGUTILS::saveMusicKey() {
  storeSwitch(musicKEY, music);
  SetSoundStatus();
}

void SETTINGUTILS::saveSoundKey() {
  storeSwitch(soundKEY, sound);
  SetSoundStatus();
}

void SETTINGUTILS::saveHintKey() { storeSwitch(HintKEY, Hint); }
void SETTINGUTILS::saveNotifytKey() { storeSwitch(NotifKey, Notification); }

// Through the services' accessors: the first switch read of a run makes the music player and the pool.
void SETTINGUTILS::SetSoundStatus() {
  BGSoundManager::setMute(!music);
  SoundManager::Instance();
  SoundManager::setIsMute(!sound);
}
