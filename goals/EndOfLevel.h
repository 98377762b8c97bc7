#pragma once
// The end of a board's play: the hand-over to the next board of the level, or the end of the level: the
// celebration, the leftover moves or seconds turned into specials and fired, the last specials fired, the
// result page and the unlock of the next level. Part of a board's goal checker, whose object runs it.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Board;
class GamePiece;
class WinningConditions;

class EndOfLevel {
 public:
  explicit EndOfLevel(WinningConditions& owner) : wc_(&owner) {}
  EndOfLevel(WinningConditions& owner, const EndOfLevel& from) : EndOfLevel(from) { wc_ = &owner; }
  EndOfLevel& operator=(const EndOfLevel&) = delete;

  // The end of the level after aa seconds: isOverd true fails it, false completes it (or moves on to the
  // next board of a multi-board level). Start it as a routine on the goal checker. Once a level is ending,
  // further calls (another losing piece, the out-of-moves close) do nothing.
  engine::Routine gameOver(bool isOverd, float aa);
  // A hazard (a timer bomb at zero, a climbing or character piece on the top row) claims the level's one
  // end at once, before its fail sequence waits: later hazards, and a win decided meanwhile, then change
  // nothing. False when the level's end is already taken or the board no longer plays.
  bool claimFail();
  // Entries without callers in the game: on a settled board, ends the level as won when every goal is
  // met, else as lost; and ends it as won.
  void checkGameOver();
  void CallGameOver();
  // The banner after waitTime, as a routine of the goal checker.
  engine::Routine showMovesDistributeEffect(float waitTime);
  // One leftover second batch (or move) becomes a special: false when none is left.
  bool convertTime();
  bool convertMoves();
  // Turns a random plain piece into a line or bomb special 0.75 s after its effect starts.
  engine::Routine randomSpecialABoard();
  // A filled cell with a plain piece: random draws, then the first in cell order; null when none.
  Board* getRandomBoard();
  bool hasRemainingSpecials();
  // Fires the first special in cell order (a colour bomb popped last waits out its removal).
  void popASpecialPiece();
  // Conversions started and not yet done.
  int conversionsPending() const { return conversionsPending_; }

  // ---- settings (scene values) ----
  // At a win, leftover moves or seconds become specials: one per movesPerSpecial or secondsPerSpecial.
  bool specialTheLeftovers = true;
  float secondsPerSpecial = 5;
  int movesPerSpecial = 1;
  bool popSpecialsBeforeEnd = true;
  // Template of the conversion effect that flies onto each converted cell (registered by the scene).
  std::string splPieceConvertObj = "SplPieceConvertObj";

  // ---- state of the sequence ----
  // Leftover time and the popping cell.
  float remainingTime = 0;
  int PossX = 0;
  int PossY = 0;
  int PCountt = 0;
  // The cell popped last, so a colour bomb still on its way out is not popped again.
  static inline int prevX = -1;
  static inline int prevY = -1;
  // The piece popped last: only that one is still on its way out. Another colour bomb that has come to
  // rest on the same cell since is popped at once.
  std::weak_ptr<GamePiece> popped;
  // The goal checker whose sequence is ending the level: the level's one latch. It reads null again
  // when that board goes (a new scene), so every level ends once.
  static inline engine::Ref<WinningConditions> levelEnding;
  // How the last level ended, until the result popups take over: None, Failed or Completed.
  enum class Result { None, Failed, Completed };
  static inline Result lastResult = Result::None;
  // Draws of a random cell before getRandomBoard scans the grid in order.
  static constexpr int kRandomCellDraws = 64;

  static void resetEndOfLevelStatics();

 private:
  // This board's fail sequence holds the latch it claimed and may go on past it.
  bool failClaimed_ = false;
  EndOfLevel(const EndOfLevel&) = default;
  // The cell of the first special in cell order (x, then y from the bottom), or null.
  Board* firstSpecial() const;
  engine::Routine leftoverBonus();
  // The time bonus (moves false) or the moves bonus (moves true).
  engine::Routine bonus(bool moves);
  // Fires the specials of a full batch once its conversions have landed; pause is the extra wait after
  // each pop.
  engine::Routine fireBatch(float pause);
  // Pops every special now on the board, one per gameUpdateSpeed.
  engine::Routine popAll();
  engine::Routine finalPops();
  // The board will settle again: it looks at itself once more.
  void unsettle();
  void celebrate();
  void writeCounter(const std::string& value);
  bool handOver(bool isOverd);
  void finishLevel(bool failed);
  void unlockAndSave();
  WinningConditions* wc_;
  int conversionsPending_ = 0;
};
