#pragma once
// The persistent sound-effects pool. For now its mute state, which the settings switches apply.
class SoundManager {
 public:
  static inline bool IsMute = false;
};
