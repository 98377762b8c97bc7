#pragma once
// The touch component of a panel visual. For now the cell it names; taps come with the panel input.
#include <array>

#include "engine/core/Component.h"

class PanelTracker : public engine::Component {
 public:
  // The cell of the panel, [x, y].
  std::array<int, 2> arrayRef{};
};
