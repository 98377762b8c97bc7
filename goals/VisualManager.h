#pragma once
// The display side of a board object: the templates of the floating score label and of the floor tiles,
// by template name (made with engine::instantiate or the pool). Read only during play.
#include <string>

#include "engine/core/Component.h"

class VisualManager : public engine::Component {
 public:
  // Floating score label each cell copies; empty for none.
  std::string scoreHUD;
  // Floor tiles of square boards, chosen by the parity of the panel counter, and of hexagon boards.
  std::string defaultSquareBackPanel;
  std::string defaultSquareBackPanel2;
  std::string defaultHexBackPanel;
};
