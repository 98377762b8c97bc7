#pragma once
// The character piece: it climbs one row after each player swap that made a match, is collected when
// destroyed (its visual's tag), and fails the level when it is still on the top row one settle after it
// got there.
#include <array>

#include "kinds/PieceDefinition.h"

class Pell_charpiece : public PieceDefinition {
 public:
  // The position the character climbs to.
  std::array<int, 2> cc{};

  static inline bool switchChar = false;
  static inline bool ReadyForDie = false;
  static inline bool Charcheckgotofail = true;
  // The bottom-row column a new character enters at when one is called for.
  static constexpr int kEntryColumn = 3;

  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
  void onPieceCreated(GamePiece& gp) override;
  void onPieceDestroyed(GamePiece& gp) override;
  void onBoardStabilize(Board& board) override;
  void onPlayerClick(Board& board) override;

  void checkTocallFail(Board& board);
  // The bottom-row cell a called-for character enters at: the entry column, or the last column on a
  // narrower board; null when that cell holds no plain piece.
  static Board* entryCell(GameManager& g);

  static void resetStatics();
};
