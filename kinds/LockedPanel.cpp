/*
 * A hit plays the lock's effects, takes one from the panel's durability and reports success.
 */
#include "kinds/LockedPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

bool LockedPanel::gotHit(BoardPanel& bp) {
  playAudioVisuals(bp);
  bp.durability -= 1;
  return true;
}

void LockedPanel::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Lock, animType::LOCKHIT); }
