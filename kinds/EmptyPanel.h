#pragma once
// A hole: it only passes falling pieces on to cells beyond it that still need one; never filled for itself.
#include "kinds/PanelDefinition.h"

class EmptyPanel : public PanelDefinition {
 public:
  EmptyPanel() : PanelDefinition(kinds::panelFlags::hole) {}
  bool gotHit(BoardPanel&) override { return false; }
  bool allowsGravity(BoardPanel& bp) override;
  void playAudioVisuals(BoardPanel&) override {}
};
