#include "kinds/FrostPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

void FrostPanel::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Frozen, animType::ICEHIT); }
