/*
 * Chooses the rock's hit sound and effect, and sends neighbouring matches through breakableSplash,
 * counted for the rock goal.
 */
#include "kinds/RockPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"
#include "kinds/BreakableSplash.h"

void RockPanel::playAudioVisuals(BoardPanel& bp) { playHitEffects(bp, InGameSounds::Rock, animType::ROCKHIT); }

bool RockPanel::splashDamage(BoardPanel& bp) { return kinds::breakableSplash(bp, kinds::BreakGoal::Rock); }
