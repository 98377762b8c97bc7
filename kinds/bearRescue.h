#pragma once
// The bear-rescue floor: breaks like the shaded floor and counts no goal.
#include "kinds/PanelDefinition.h"

class bearRescue : public PanelDefinition {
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
