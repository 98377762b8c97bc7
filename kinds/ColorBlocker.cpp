/*
 * One implementation serves the six colours: indexBlocker is passed on as both animation slot and
 * goal index.
 */
#include "kinds/ColorBlocker.h"

#include "kinds/BreakableSplash.h"

void ColorBlocker::playAudioVisuals(BoardPanel& bp) {
  playHitEffects(bp, InGameSounds::ColorBlockerBlast, animType::COLORBLOCKER, indexBlocker);
}

bool ColorBlocker::splashDamage(BoardPanel& bp) {
  return kinds::breakableSplash(bp, kinds::BreakGoal::ColorBlocker, indexBlocker);
}
