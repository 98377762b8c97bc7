#include "kinds/EmptyPanel.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "kinds/BoardPanel.h"

// True only when a cell beyond still needs a piece that is not already on its way.
bool EmptyPanel::allowsGravity(BoardPanel& bp) {
  Board* c = bp.cell();
  GameManager* g = c ? c->gm.get() : nullptr;
  return g && g->countBlockedUnfilled(c->arrayRef[0], c->arrayRef[1], true) > 0;
}
