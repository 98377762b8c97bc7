#pragma once
// The touch component of a panel visual: it gives the visual a tap area fitted to its cell, set deeper than
// the visual so that a piece on the cell takes the touch first, and relays a tap to the board. Portal panels
// take no taps. The area is made once per visual, also when a pooled visual comes back for another cell.
#include <array>

#include "engine/core/Component.h"

class GameManager;

class PanelTracker : public engine::Component {
 public:
  explicit PanelTracker(std::array<int, 2> cell = {});

  // The cell of the panel, [x, y]; set again each time a panel takes the visual.
  std::array<int, 2> arrayRef{};
  bool isAddedCollider = false;
  // How much deeper than the visual the tap area lies, in the visual's own units.
  static constexpr float kColliderDepth = 10;

  GameManager* gm() const;
  int x() const { return arrayRef[0]; }
  int y() const { return arrayRef[1]; }

  // On a level of one board the area comes a little later, once the board has placed and fitted its panels.
  void onEnable() override;
  void AddCollider();
  void onMouseUpAsButton() override;
};
