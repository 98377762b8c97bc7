#pragma once
// The player's four switches (music, sound, notifications, hints), kept for the run and stored as
// integer preferences (1 on, anything else off, missing on).
#include <string>

class SETTINGUTILS {
 public:
  static inline bool music = false;
  static inline bool sound = false;
  static inline bool Notification = false;
  static inline bool Hint = false;
  static inline const std::string musicKEY = "mkey";
  static inline const std::string soundKEY = "skey";
  static inline const std::string NotifKey = "NotifKey";
  static inline const std::string HintKEY = "Hintkey";
  static inline const std::string LIVES_KEY = "GameLifes";

  static void GetSaved_MusicStatus();
  static void GetSaved_SoundStatus();
  static void GetSaved_HintStatus();
  static bool GetSaved_Notificationtatus();
  static void saveMusicKey();
  static void saveSoundKey();
  static void saveHintKey();
  static void saveNotifytKey();
  // Applies the music and sound switches as the mute states of the two sound services.
  static void SetSoundStatus();
};
