#pragma once
// A portal entrance, paired with the exit of equal durability. The transport (its gravity test), the pairing and the
// visual turn come with the portals; until then it lets pieces in like a floor.
#include <memory>
#include <vector>

#include "engine/core/NotBuilt.h"
#include "engine/core/Object.h"
#include "kinds/OpenFloorPanel.h"

class GameManager;

class PortalA : public OpenFloorPanel {
 public:
  // Entrance cells in pairing order, and the exit of each.
  std::vector<std::weak_ptr<Board>> boardA;
  std::vector<std::weak_ptr<Board>> boardB;
  engine::Ref<GameManager> gm;

  PortalA() : OpenFloorPanel(kinds::panelFlags::portalEntrance) {}
  // Placeholder: the pairing of entrances and exits is not built yet.
  void onGameStart(Board&) override { engine::notBuiltYet("PortalA.onGameStart"); }
  void onPanelCreate(BoardPanel&) override {}
  void onPanelDestroy(BoardPanel&) override {}
  void onPlayerMove(BoardPanel&) override {}
  void onBoardStabilize(BoardPanel&) override {}
};
