#pragma once
// A rock: an obstacle that nothing matches, swaps, fills or passes; pieces slide around it. Matches next to it wear it
// down with the breakable panels' splash, which comes with them.
#include "kinds/PanelDefinition.h"

class RockPanel : public PanelDefinition {
 public:
  bool allowsGravity(BoardPanel&) override { return false; }
  bool isMatchable(BoardPanel&) override { return false; }
  bool isSwitchable(BoardPanel&) override { return false; }
  bool isDestructible(BoardPanel&) override { return false; }
  bool isStealable(BoardPanel&) override { return false; }
  bool isFillable(BoardPanel&) override { return false; }
  bool isSolid(BoardPanel&) override { return true; }
  void playAudioVisuals(BoardPanel& bp) override;
};
