#pragma once
// The older screens' sound player on its own object: a music source and four effect sources with their
// clip lists (clicks and stars, the pet, the mascot, closes and rewards). The older menu, the older map and
// the game scene each place one.
#include <string>

class RPlayer;

namespace scenes {
// `music` plays at once when `playMusic`; empty: the scene's music is another service's.
RPlayer* addOlderSoundPlayer(const std::string& music, bool playMusic);
}  // namespace scenes
