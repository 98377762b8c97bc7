/*
 * Gives a panel visual its tap area and passes taps on to BrixRelay with the cell's coordinates.
 * onEnable runs AddCollider at once or after a delay, and a flag lets its work happen once per
 * tracker. arrayRef has to hold the panel's cell by then, since the panel kind is looked up
 * through it.
 */
#include "board/PanelTracker.h"

#include <array>

#include "board/Board.h"
#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "kinds/BoardPanel.h"
#include "kinds/PortalA.h"
#include "kinds/PortalB.h"

PanelTracker::PanelTracker(std::array<int, 2> cell) : arrayRef(cell) {
  // One tracker a panel: its method is looked up once, not for each panel.
  static const std::array<const NamedMethod*, 1> kMethods = {methodOf("AddCollider", &PanelTracker::AddCollider)};
  bindAll(kMethods);
}

GameManager* PanelTracker::gm() const { return BrixUtils::gm.get(); }

void PanelTracker::onEnable() {
  if (TeskLevelParserXML::totalBrds > 1)
    AddCollider();
  else
    invoke("AddCollider", 0.1f);
}

void PanelTracker::AddCollider() {
  if (isAddedCollider) return;
  // Set before the lookups, so a portal, which gets no box, is not examined or scaled again
  // either.
  isAddedCollider = true;
  GameManager* g = gm();
  Board* c = g ? g->iBoard(arrayRef) : nullptr;
  PanelDefinition* kind = c && c->panel ? c->panel->pnd.get() : nullptr;
  engine::BoxCollider2D* box = nullptr;
  // dynamic_cast on null gives null, so a cell without a known panel kind still gets a box.
  if (!dynamic_cast<PortalA*>(kind) && !dynamic_cast<PortalB*>(kind)) {
    box = gameObject()->getComponent<engine::BoxCollider2D>();
    // A collider already on the visual is reused, which avoids a second one.
    if (!box) box = gameObject()->addComponent<engine::BoxCollider2D>();
  }
  if (g) {
    if (g->boardType == BoardType::Hexagon)
      BrixUtils::autoScaleHexagon(gameObject());
    else
      BrixUtils::autoScale(gameObject());
  }
  if (box) {
    box->offset = {0, 0};
    box->depth = kColliderDepth;
  }
}

void PanelTracker::onMouseUpAsButton() {
  // Like a piece, a panel takes no tap while the game is paused.
  if (GameManager::gamePaused) return;
  BrixRelay::onPanelClick(x(), y());
}
