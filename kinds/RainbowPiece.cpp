/*
 * Sets hasColorChange on the current goals when a piece is created.
 */
#include "kinds/RainbowPiece.h"

#include "board/BrixUtils.h"
#include "goals/WinningConditions.h"

void RainbowPiece::onPieceCreated(GamePiece&) {
  if (WinningConditions* goals = BrixUtils::wc.get()) goals->hasColorChange = true;
}
