#pragma once
// A lock over a piece: the piece matches but cannot be swapped, destroyed or moved; matches hit the lock.
#include "kinds/PanelDefinition.h"

class LockedPanel : public PanelDefinition {
 public:
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel&) override { return false; }
  bool allowsGravity(BoardPanel&) override { return false; }
  bool isMatchable(BoardPanel&) override { return true; }
  bool isSwitchable(BoardPanel&) override { return false; }
  bool isDestructible(BoardPanel&) override { return false; }
  bool isStealable(BoardPanel&) override { return false; }
  bool isFillable(BoardPanel&) override { return false; }
  bool isSolid(BoardPanel&) override { return true; }
  void playAudioVisuals(BoardPanel& bp) override;
};
