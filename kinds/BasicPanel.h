#pragma once
// The plain floor: every flag set but solid; it never breaks.
#include "kinds/PanelDefinition.h"

class BasicPanel : public PanelDefinition {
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
