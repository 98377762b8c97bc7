#pragma once
// The offer to continue when a board's moves or time ran out, and the purchases behind it: 5 more moves or
// 15 more seconds for coins. Part of a board's goal checker, whose goal state it resumes.
#include "engine/core/Routine.h"

class WinningConditions;

class ContinueOffer {
 public:
  explicit ContinueOffer(WinningConditions& owner) : wc_(&owner) {}
  ContinueOffer(WinningConditions& owner, const ContinueOffer& from) : ContinueOffer(from) { wc_ = &owner; }
  ContinueOffer& operator=(const ContinueOffer&) = delete;

  // Opens the offer 0.2 s after the limits ran out on a settled board (once, however many ticks asked).
  engine::Routine PopUpCheck();
  // Buys 5 moves or 15 seconds and resumes play; fromNoMoves is true from the out-of-moves popup, false
  // from the buy-more button.
  void Continue(bool fromNoMoves);
  // The older out-of-moves and out-of-time pages: continue for coins, or end the level with
  // movesGotSkip moves (or seconds) left.
  void GAMECONTINUE();
  void TIME_GAMECONTINUE();
  void GAMEOVER(int movesGotSkip);

  // The out-of-moves or out-of-time offer is open.
  static inline bool isoutofMovesAndTime = false;

 private:
  ContinueOffer(const ContinueOffer&) = default;
  // An older page's purchase of 15 seconds (time) or 5 moves.
  void olderPageContinue(bool time);
  // The loops that ended when the offer opened run again.
  void restartLoops();
  WinningConditions* wc_;
};
