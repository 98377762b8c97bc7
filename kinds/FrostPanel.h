#pragma once
// Frost over a piece: worn down by matches next to it (the breakable panels' splash comes with them).
#include "kinds/PanelDefinition.h"

class FrostPanel : public PanelDefinition {
 public:
  FrostPanel() : PanelDefinition(kinds::panelFlags::covering) {}
  void playAudioVisuals(BoardPanel& bp) override;
};
