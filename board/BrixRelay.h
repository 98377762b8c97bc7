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
  // The board settled after a change (least form until the settle sequence: combo bookkeeping, the kinds'
  // settle hooks, then isStabled).
  static void onBoardStabilize();
  static void onCombo() {}
  static void onComboEnd();
  static void onNoMoreMoves() {}
  static void onBoardReset() {}
  static void onPieceClick(int x, int y);
  static void onPanelClick(int x, int y);
  static int onScoreIssue(int scoreGain) { return scoreGain; }

  static void resetStatics();
};
