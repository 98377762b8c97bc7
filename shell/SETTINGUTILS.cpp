#include "shell/SETTINGUTILS.h"

#include "engine/prefs/PlayerPrefs.h"
#include "shell/BGSoundManager.h"
#include "shell/SoundManager.h"

using engine::PlayerPrefs;

namespace {
bool readSwitch(const std::string& key) { return PlayerPrefs::getInt(key, 0) == 1; }
void storeSwitch(const std::string& key, bool on) { PlayerPrefs::setInt(key, on ? 1 : 0); }
}  // namespace

void SETTINGUTILS::GetSaved_MusicStatus() {
  if (PlayerPrefs::hasKey(musicKEY)) {
    music = readSwitch(musicKEY);
  } else {
    music = true;
    saveMusicKey();
  }
  SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() {
  if (PlayerPrefs::hasKey(soundKEY)) {
    sound = readSwitch(soundKEY);
  } else {
    sound = true;
    saveSoundKey();
  }
  SetSoundStatus();
}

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
