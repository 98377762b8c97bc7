#pragma once
// A conveyor belt cell. Nothing moves belts, so a belt cell plays like a basic cell.
#include "kinds/PanelDefinition.h"

class BeltPanel : public PanelDefinition {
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
