#pragma once
// The bear blocker: frost that frees a bear; its splash counts the bear goal (comes with the breakable panels).
#include "kinds/PanelDefinition.h"

class dummyFrostPanel : public PanelDefinition {
 public:
  dummyFrostPanel() : PanelDefinition(kinds::panelFlags::covering) {}
  void playAudioVisuals(BoardPanel& bp) override;
};
