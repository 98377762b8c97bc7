#pragma once
// A portal exit: it takes no falling piece of its own, only what its entrance sends; the piece falls on from it.
#include "kinds/OpenFloorPanel.h"

class PortalB : public OpenFloorPanel {
 public:
  PortalB() : OpenFloorPanel(kinds::panelFlags::portalExit) {}
  void onGameStart(Board&) override {}
  void onPanelCreate(BoardPanel& bp) override;
  void onPanelDestroy(BoardPanel&) override {}
  void onPlayerMove(BoardPanel&) override {}
  void onBoardStabilize(BoardPanel&) override {}
};
