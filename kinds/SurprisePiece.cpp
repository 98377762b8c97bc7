#include "kinds/SurprisePiece.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "engine/core/Random.h"
#include "kinds/BeltPanel.h"
#include "kinds/BoardPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/MovingPanel.h"

void SurprisePiece::onPieceDestroyed(GamePiece& gp) {
  playDestroyEffects(gp, InGameSounds::SurpriseEnemy, animType::GLOBALDESTROY, gp.slotNum);
  Board* c = gp.cell();
  if (!c) return;
  PanelDefinition* floor = c->panel ? c->panel->pnd.get() : nullptr;
  // A block that moves or carries pieces keeps its own floor.
  if (dynamic_cast<MovingPanel*>(floor) || dynamic_cast<BeltPanel*>(floor)) return;
  CreateAny(c->arrayRef[0], c->arrayRef[1]);
}

int SurprisePiece::drawObstacleKind() {
  // Frost, rock or shaded: the lock (between them in the table) would hold no piece here.
  int kind = kinds::kLockedPanel;
  while (kind == kinds::kLockedPanel) kind = engine::Random::range(kinds::kFrostPanel, kinds::kShadedPanel + 1);
  return kind;
}

int SurprisePiece::drawObstacleStrength() { return engine::Random::range(2, 5); }

void SurprisePiece::CreateAny(int x, int y) {
  GameManager* g = gm();
  if (!g) return;
  const int kind = drawObstacleKind();
  g->CreatePanelDynamic(x, y, kind, drawObstacleStrength(), false);
}
