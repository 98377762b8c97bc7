#pragma once
// The board event relay: turns board-wide events into calls on the piece and panel kinds of every cell of
// the current board (BrixUtils::gm), in cell order (x-major). Its isStabled flag says the board has settled
// after the last move; the goal checker ends a level only while it is set.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

class Board;
class GameManager;

class BrixRelay {
 public:
  static inline bool isStabled = false;
  static inline bool CanCheckPossibleMatches = true;
  // Columns whose bottom cell holds a piece, rebuilt when a character piece must enter.
  static inline std::vector<int> FilledTile;
  static inline bool IsFirstTimeDone = false;
  // The cell chocolate last grew into; growth tries it first. Cleared when a board is made.
  static inline std::weak_ptr<Board> chocolateOldReference;

  static void onPreGameStart() {}
  // Every cell's start: visuals, panels and the kinds' start hooks.
  static void onGameStart();
  static void onPlayerMove();
  // The board settled after a change: the combo popup and bookkeeping, the kinds' settle hooks, a new
  // character piece when one is due, the per-move rules in their order, then isStabled.
  static void onBoardStabilize();

  // ---- the per-move rules, in the order the settle runs them ----
  // Every piece snapped onto its cell.
  static void SetupPiecesPositions();
  // After a player move each moving block of the list steps into its hole, carrying its piece; the board's
  // first settle only builds the list.
  static void CheckMovingBlock();
  // After a player move in which no chocolate broke, chocolate grows into one neighbouring plain cell.
  static void CheckChocolateIncrease();
  // Chocolate on b grows into its first convertible neighbour; false when it cannot.
  static bool chocolateCreated(Board& b);
  // Pieces on colour changers and rainbow pieces take a new colour, after every settle but the board's first.
  static void CheckColorChngePanel();
  // Each power piece kind may fall once again before the next settle.
  static void MakePowersFallPossible();
  // On a climbing level: after a player move each climbing piece climbs a row (on the top row it escapes
  // and the level fails) and another may enter; at other settles a first one enters when none is there.
  static void CheckClimbingPiece();
  // Holds the settle for waitTime, then marks the cell active.
  static engine::Routine makeBoardActive(std::weak_ptr<Board> b, float waitTime);
  static void onCombo() {}
  static void onComboEnd();
  static void onNoMoreMoves() {}
  static void onBoardReset() {}
  static void onPieceClick(int x, int y);
  static void onPanelClick(int x, int y);
  static int onScoreIssue(int scoreGain) { return scoreGain; }

  static void resetStatics();

 private:
  static void comboPopup(int combo);
  // The block on a steps into the hole b: its piece, its panel and its visuals go over, the hole comes back.
  static void moveBlock(GameManager& g, Board& a, Board& b);
  // A collected character piece is replaced by a new one on a random filled bottom cell.
  static void enterCharacter();
};
