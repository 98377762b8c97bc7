#pragma once
// Chocolate: a breakable obstacle that spreads after a move in which none broke (the relay's per-move rules grow
// it); its break counts the chocolate goal and marks the move as one that broke chocolate.
#include "kinds/PanelDefinition.h"

class ChocolatePanel : public PanelDefinition {
 public:
  ChocolatePanel() : PanelDefinition(kinds::panelFlags::covering) {}
  void playAudioVisuals(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
  // Chocolate spreads through the per-move rules, not here.
  void onBoardStabilize(BoardPanel&) override {}
};
