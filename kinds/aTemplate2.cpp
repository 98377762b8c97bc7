#include "kinds/aTemplate2.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

// One hit costs two durability points.
bool aTemplate2::gotHit(BoardPanel& bp) {
  PanelDefinition::gotHit(bp);
  playAudioVisuals(bp);
  bp.durability -= 1;
  return true;
}
