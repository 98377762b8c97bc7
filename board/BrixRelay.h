#pragma once
// The board event relay: turns board-wide events into calls on the piece and panel kinds of every cell of
// the current board (BrixUtils::gm), in cell order (x-major). Its isStabled flag says the board has settled
// after the last move; the goal checker ends a level only while it is set.
#include <vector>

class BrixRelay {
 public:
  static inline bool isStabled = false;
  static inline bool CanCheckPossibleMatches = true;
  // Columns whose bottom cell holds a piece, rebuilt when a character piece must enter.
  static inline std::vector<int> FilledTile;
  static inline bool IsFirstTimeDone = false;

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
  static void CheckMovingBlock();
  static void CheckChocolateIncrease();
  static void CheckColorChngePanel();
  // Each power piece kind may fall once again before the next settle.
  static void MakePowersFallPossible();
  static void CheckClimbingPiece();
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
  // A collected character piece is replaced by a new one on a random filled bottom cell.
  static void enterCharacter();
};
