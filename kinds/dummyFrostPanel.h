#pragma once
// The bear blocker: frost that frees a bear; its splash counts the bear goal (comes with the breakable panels).
#include "kinds/PanelDefinition.h"

class dummyFrostPanel : public PanelDefinition {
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
