#pragma once
// The persistent music player. For now its mute state, which the settings switches apply.
class BGSoundManager {
 public:
  static inline bool IsMute = false;
};
