#pragma once
// Frost over a piece: worn down by matches next to it (the breakable panels' splash comes with them).
#include "kinds/PanelDefinition.h"

class FrostPanel : public PanelDefinition {
 public:
  bool allowsGravity(BoardPanel&) override { return false; }
  bool isMatchable(BoardPanel&) override { return false; }
  bool isSwitchable(BoardPanel&) override { return false; }
  bool isDestructible(BoardPanel&) override { return false; }
  bool isStealable(BoardPanel&) override { return false; }
  bool isFillable(BoardPanel&) override { return true; }
  bool isSolid(BoardPanel&) override { return true; }
  void playAudioVisuals(BoardPanel& bp) override;
};
