#pragma once
// A portal entrance, paired with the exit of equal durability. Asked by gravity whether it takes a piece, it
// first moves a piece it holds to its exit when the exit is free and lets it fall on from there; it then takes
// a new piece only when its exit side and the cells below it are full. A portal never breaks and takes no tap.
#include <array>
#include <memory>
#include <vector>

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
  void awake() override;
  // Pairs the entrance cell with the exits of equal durability.
  void onGameStart(Board& board) override;
  void onPanelCreate(BoardPanel& bp) override;
  void onPanelDestroy(BoardPanel&) override {}
  void onPlayerMove(BoardPanel&) override {}
  void onBoardStabilize(BoardPanel&) override {}
  bool allowsGravity(BoardPanel& bp) override;
  // The cell one step from the exit along the board's gravity; it may lie off the board.
  std::array<int, 2> getExitPath(const Board& board) const;

  // Both portal kinds turn their back visual the same way.
  static void turnBackVisual(BoardPanel& bp);

 private:
  GameManager* manager(const Board& cell) const;
  // Moves the entrance's piece onto the exit and lets it fall on; false when nothing moved.
  bool transport(Board& entrance, Board& exit, std::array<int, 2> next);
};
