/*
 * Lets the piece spawn only while a goal checker exists and its power budget agrees; otherwise the
 * answer is null.
 */
#include "kinds/BlockerPiece.h"

#include "board/BrixUtils.h"
#include "goals/WinningConditions.h"

PieceDefinition* BlockerPiece::chanceToSpawnThis(int, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  return goals && goals->canSpawnPower(kPowerNumber) ? this : nullptr;
}

void BlockerPiece::onPieceDestroyed(GamePiece& gp) {
  playDestroyEffects(gp, InGameSounds::Treasure, animType::BLOCKERPIECE);
}
