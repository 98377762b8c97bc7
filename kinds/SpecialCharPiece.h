#pragma once
// A character piece that never climbs by itself and fails the level one second after a settle that finds
// it on the top row.
#include "kinds/PieceDefinition.h"

class SpecialCharPiece : public PieceDefinition {
 public:
  SpecialCharPiece();

  static inline bool Charcheckgotofail = true;

  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
  void onBoardStabilize(Board& board) override;
  void onPlayerClick(Board& board) override;
  // Called by name one second after a settle on the top row.
  void checkTocallFail();

  static void resetStatics();
};
