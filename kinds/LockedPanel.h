#pragma once
// A lock over a piece: the piece matches but cannot be swapped, destroyed or moved; matches hit the lock.
#include "kinds/PanelDefinition.h"

class LockedPanel : public PanelDefinition {
 public:
  LockedPanel() : PanelDefinition(kinds::panelFlags::lock) {}
  bool gotHit(BoardPanel& bp) override;
  bool splashDamage(BoardPanel&) override { return false; }
  void playAudioVisuals(BoardPanel& bp) override;
};
