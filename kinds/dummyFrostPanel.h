#pragma once
// The bear blocker: frost that frees a bear; a splash that breaks it counts the bear goal.
#include "kinds/PanelDefinition.h"

class dummyFrostPanel : public PanelDefinition {
 public:
  dummyFrostPanel() : PanelDefinition(kinds::panelFlags::covering) {}
  void playAudioVisuals(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;
};
