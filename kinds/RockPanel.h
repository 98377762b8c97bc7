#pragma once
// A rock: an obstacle that nothing matches, swaps, fills or passes; pieces slide around it. Matches next to it wear it
// down; its break counts the rock goal.
#include "kinds/PanelDefinition.h"

class RockPanel : public PanelDefinition {
 public:
  RockPanel() : PanelDefinition(kinds::panelFlags::filling) {}
  void playAudioVisuals(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
};
