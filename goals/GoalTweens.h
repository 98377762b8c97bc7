#pragma once
// What the goals' tweens share: the tweening library's default ease, which every tween that names no ease
// takes, and the level's music rising and falling on the background-music player itself.
#include "engine/tween/Ease.h"

namespace goals {

// The ease of a tween that names none.
inline constexpr engine::Ease kDefaultEase = engine::Ease::OutExpo;

// Tweens the music player's volume to `to` over `time` seconds after `delay`; replaces a running fade.
void tweenMusicVolume(float to, float time, float delay = 0);

}  // namespace goals
