#include "kinds/ColorBlocker.h"

void ColorBlocker::playAudioVisuals(BoardPanel& bp) {
  playHitEffects(bp, InGameSounds::ColorBlockerBlast, animType::COLORBLOCKER, indexBlocker);
}
