#pragma once
// A colour changer: pieces on it take a new colour after each move (the per-move rules).
#include "kinds/OpenFloorPanel.h"

class ColorChangerPanel : public OpenFloorPanel {
 public:
  void onPanelCreate(BoardPanel& bp) override;
};
