/*
 * Supplies the hit feedback and sends splash hits through the shared breakable rule with the Bear
 * goal.
 */
#include "kinds/dummyFrostPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"
#include "kinds/BreakableSplash.h"

// Durability is read as it stands at the call: 0 is an ordinary hit, -1 adds the key.
void dummyFrostPanel::playAudioVisuals(BoardPanel& bp) {
  playHitEffects(bp, InGameSounds::Frozen, animType::ICEHIT);
  // The breaking hit also shows the key found under the bear.
  if (bp.durability < 0)
    if (Board* c = bp.cell(); c && c->gm && c->gm->animScript)
      c->gm->animScript->doAnim(animType::FINDKEY, c->arrayRef[0], c->arrayRef[1], -1);
}

bool dummyFrostPanel::splashDamage(BoardPanel& bp) { return kinds::breakableSplash(bp, kinds::BreakGoal::Bear); }
