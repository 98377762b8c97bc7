/*
 * Passes splashes to the shared rule under the chocolate goal; that rule calls back
 * playAudioVisuals for sound and effect.
 */
#include "kinds/ChocolatePanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"
#include "kinds/BreakableSplash.h"

void ChocolatePanel::playAudioVisuals(BoardPanel& bp) {
  playHitEffects(bp, InGameSounds::Frozen, animType::CHOCLATEHIT);
}

bool ChocolatePanel::splashDamage(BoardPanel& bp) { return kinds::breakableSplash(bp, kinds::BreakGoal::Chocolate); }
