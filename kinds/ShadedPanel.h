#pragma once
// The shaded floor of the shaded-panel goal: breaks under the pieces cleared on it.
#include "kinds/PanelDefinition.h"

class ShadedPanel : public PanelDefinition {
 public:
  bool allowsGravity(BoardPanel&) override { return true; }
  bool isMatchable(BoardPanel&) override { return true; }
  bool isSwitchable(BoardPanel&) override { return true; }
  bool isDestructible(BoardPanel&) override { return true; }
  bool isStealable(BoardPanel&) override { return true; }
  bool isFillable(BoardPanel&) override { return true; }
  bool isSolid(BoardPanel&) override { return false; }
  void playAudioVisuals(BoardPanel& bp) override;
};
