#pragma once
// What the open floor kinds share: every cell flag set but solid, and neither a hit nor a splash breaks them.
// Not a basic panel itself: the basic-panel rules (a strength that empties the cell) stay with BasicPanel.
#include "kinds/PanelDefinition.h"

class OpenFloorPanel : public PanelDefinition {
 public:
  OpenFloorPanel() : PanelDefinition(kinds::panelFlags::openFloor) {}
  bool gotHit(BoardPanel&) override { return false; }
  bool splashDamage(BoardPanel&) override { return false; }
  void playAudioVisuals(BoardPanel&) override {}

 protected:
  explicit OpenFloorPanel(kinds::PanelFlags flags) : PanelDefinition(flags) {}
};
