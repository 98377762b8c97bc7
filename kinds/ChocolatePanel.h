#pragma once
// Chocolate: a breakable obstacle that spreads after a move in which none broke (the spreading and its splash come with
// the breakable panels and per-move rules).
#include "kinds/PanelDefinition.h"

class ChocolatePanel : public PanelDefinition {
 public:
  ChocolatePanel() : PanelDefinition(kinds::panelFlags::covering) {}
  void playAudioVisuals(BoardPanel& bp) override;
  // Chocolate spreads through the per-move rules, not here.
  void onBoardStabilize(BoardPanel&) override {}
};
