#pragma once
// The touch component of a piece visual: a touch on the piece starts a drag, entering a neighbouring piece
// while the touch is held asks the board to swap the two, and a tap released on the piece is relayed to
// the piece and panel kinds. It also carries the timer bomb's counter.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/NotBuilt.h"

class GameManager;
class PanelDefinition;

class PieceTracker : public engine::Component {
 public:
  PieceTracker();

  // The cell of the piece, [x, y].
  std::array<int, 2> arrayRef{};
  // A timer bomb's number; -100 until set.
  int Counter = -100;
  bool isStabilized = false;

  // One drag at a time: whether it is alive and the cell where it started.
  static inline bool isBeingDragged = false;
  static inline std::array<int, 2> dragOrigin{};
  // The free swap under way was made by the climbing character.
  static inline bool EnemyMove = false;

  // The current board manager.
  GameManager* gm() const;

  void onMouseDown() override;
  void onMouseEnter() override;
  void onMouseUp() override;
  void onMouseUpAsButton() override;

  // The climbing character at bb swaps with its neighbour aa as a free swap.
  void PellanSwap(std::array<int, 2> bb, std::array<int, 2> aa);
  static bool IsBlockerPanel(PanelDefinition* panelDefinition);
  // Placeholder: where a booster armed at the touch would act on the piece, through the kinds' booster entry
  // points (the colour bomb's, the bomb's and the line pieces'); not built yet.
  void makedelay() { engine::notBuiltYet("PieceTracker.makedelay"); }

  static void resetStatics();

 private:
  // The cell at b is a neighbour of the cell at a.
  bool isNeighbour(std::array<int, 2> a, std::array<int, 2> b) const;
};
