/*
 * Gives this floor's hits the shaded floor's sound and animation.
 */
#include "kinds/bearRescue.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

void bearRescue::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Shaded, animType::SHADEHIT); }
