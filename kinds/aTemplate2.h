#pragma once
// The template panel kind: basic flags, a hit costs two durability points, no effects.
#include "kinds/OpenFloorPanel.h"

class aTemplate2 : public OpenFloorPanel {
 public:
  bool gotHit(BoardPanel& bp) override;
  void onGameStart(Board&) override {}
  void onPanelCreate(BoardPanel&) override {}
  void onPanelDestroy(BoardPanel&) override {}
  void onPlayerMove(BoardPanel&) override {}
  void onBoardStabilize(BoardPanel&) override {}
  void onPanelClicked(BoardPanel&) override {}
};
