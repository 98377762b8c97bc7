#pragma once
// Frost over a piece: worn down by matches next to it; its break counts the frost goal.
#include "kinds/PanelDefinition.h"

class FrostPanel : public PanelDefinition {
 public:
  FrostPanel() : PanelDefinition(kinds::panelFlags::covering) {}
  void playAudioVisuals(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
};
