#pragma once
// Chocolate: a breakable obstacle that spreads after a move in which none broke (the spreading and its splash come with
// the breakable panels and per-move rules).
#include "kinds/PanelDefinition.h"

class ChocolatePanel : public PanelDefinition {
 public:
  bool allowsGravity(BoardPanel&) override { return false; }
  bool isMatchable(BoardPanel&) override { return false; }
  bool isSwitchable(BoardPanel&) override { return false; }
  bool isDestructible(BoardPanel&) override { return false; }
  bool isStealable(BoardPanel&) override { return false; }
  bool isFillable(BoardPanel&) override { return true; }
  bool isSolid(BoardPanel&) override { return true; }
  void playAudioVisuals(BoardPanel& bp) override;
  // Chocolate spreads through the per-move rules, not here.
  void onBoardStabilize(BoardPanel&) override {}
};
