#include "kinds/RockPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

void RockPanel::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Rock, animType::ROCKHIT); }
