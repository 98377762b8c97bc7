/*
 * Chooses the shaded floor's hit sound and effect; other behaviour is inherited.
 */
#include "kinds/ShadedPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

void ShadedPanel::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Shaded, animType::SHADEHIT); }
