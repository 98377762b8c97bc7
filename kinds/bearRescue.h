#pragma once
// The bear-rescue floor: breaks like the shaded floor and counts no goal.
#include "kinds/PanelDefinition.h"

class bearRescue : public PanelDefinition {
 public:
  bearRescue() : PanelDefinition(kinds::panelFlags::openFloor) {}
  void playAudioVisuals(BoardPanel& bp) override;
};
