#pragma once
// A colour changer: pieces on it take a new colour after each move (the per-move rules).
#include "kinds/PanelDefinition.h"

class ColorChangerPanel : public PanelDefinition {
 public:
  bool gotHit(BoardPanel&) override { return false; }
  bool splashDamage(BoardPanel&) override { return false; }
  bool allowsGravity(BoardPanel&) override { return true; }
  bool isMatchable(BoardPanel&) override { return true; }
  bool isSwitchable(BoardPanel&) override { return true; }
  bool isDestructible(BoardPanel&) override { return true; }
  bool isStealable(BoardPanel&) override { return true; }
  bool isFillable(BoardPanel&) override { return true; }
  bool isSolid(BoardPanel&) override { return false; }
  void playAudioVisuals(BoardPanel&) override {}
  void onPanelCreate(BoardPanel& bp) override;
};
