#pragma once
// A moving block: its durability is the code of its first direction (0 top, 1 right, 2 bottom, 3 left). The moves come
// with the per-move rules.
#include "kinds/PanelDefinition.h"

class MovingPanel : public PanelDefinition {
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
};
