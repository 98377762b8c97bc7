#include "kinds/ChocolatePanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

void ChocolatePanel::playAudioVisuals(BoardPanel& bp) {
  playHitEffects(bp, InGameSounds::Frozen, animType::CHOCLATEHIT);
}
