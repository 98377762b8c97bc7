#pragma once
// A hole: it only passes falling pieces on to cells beyond it that still need one; never filled for itself.
#include "kinds/PanelDefinition.h"

class EmptyPanel : public PanelDefinition {
 public:
  bool gotHit(BoardPanel&) override { return false; }
  bool allowsGravity(BoardPanel& bp) override;
  bool isMatchable(BoardPanel&) override { return true; }
  bool isSwitchable(BoardPanel&) override { return false; }
  bool isDestructible(BoardPanel&) override { return true; }
  bool isStealable(BoardPanel&) override { return true; }
  bool isFillable(BoardPanel&) override { return false; }
  bool isSolid(BoardPanel&) override { return false; }
  void playAudioVisuals(BoardPanel&) override {}
};
