#pragma once
// A portal exit: takes no falling piece of its own.
#include "kinds/OpenFloorPanel.h"

class PortalB : public OpenFloorPanel {
 public:
  PortalB() : OpenFloorPanel(kinds::panelFlags::portalExit) {}
  void onGameStart(Board&) override {}
  void onPanelCreate(BoardPanel&) override {}
  void onPanelDestroy(BoardPanel&) override {}
  void onPlayerMove(BoardPanel&) override {}
  void onBoardStabilize(BoardPanel&) override {}
};
