#pragma once
// The shaded floor of the shaded-panel goal: breaks under the pieces cleared on it.
#include "kinds/PanelDefinition.h"

class ShadedPanel : public PanelDefinition {
 public:
  ShadedPanel() : PanelDefinition(kinds::panelFlags::openFloor) {}
  void playAudioVisuals(BoardPanel& bp) override;
};
