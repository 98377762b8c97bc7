/*
 * Passes frost's own sound, animation and break goal to the shared hit and splash helpers, which
 * do the work.
 */
#include "kinds/FrostPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"
#include "kinds/BreakableSplash.h"

void FrostPanel::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Frozen, animType::ICEHIT); }

bool FrostPanel::splashDamage(BoardPanel& bp) { return kinds::breakableSplash(bp, kinds::BreakGoal::Frost); }
