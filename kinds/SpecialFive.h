#pragma once
// The colour bomb: made from a straight run of five, it clears every plain piece of one colour with beams
// from the bomb. Swapped with a plain piece it clears that piece's colour; with a line piece or a bomb it
// turns every plain piece of the partner's colour into one and sets them off in turn; two colour bombs
// empty the whole board.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"
#include "kinds/SpecialRules.h"

namespace engine {
class GameObject;
}

class SpecialFive : public PieceDefinition {
 public:
  static inline engine::Ref<SpecialFive> mee;
  // The colour-bomb sequences under way: while any runs the board does not settle and the level cannot end.
  static inline specials::RunningSequences BoardShouldNotStable;

  // The beams of the sequences under way, and the point they start from.
  std::vector<engine::Ref<engine::GameObject>> effGMList;
  engine::Vector3 aa;

  bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                       BoardList& linkedCubesTLBR) override;
  bool performPower(std::array<int, 2> arrayRef) override;
  using PieceDefinition::powerMatched;
  bool powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                    GamePiece* otherGp) override;
  PieceDefinition* chanceToSpawnThis(int x, int y) override;
  void onEnable() override;

  // The colour-bomb kind of the board in play.
  static SpecialFive* activeBoardKind();

  engine::Routine convertToSpecialFive(int xPos, int yPos, float delay);
  // The colour clear: every plain piece of slotNum goes after the beams and 2 s of pulsing; whatever stands
  // on the source cell then goes delay seconds later without firing.
  engine::Routine specialFiveColored(std::array<int, 2> arrayRef, std::array<int, 2> thisBd, int slotNum, float delay,
                                     bool visuals);
  engine::Routine specialMergeFive(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                   GamePiece* otherGp, float delay);
  engine::Routine doPowerMergeFiveVH(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                     GamePiece* otherGp, float delay, bool vertpwr);
  engine::Routine doPowerMergeFiveBombPiece(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                            GamePiece* otherGp, float delay);
  engine::Routine doPowerMergeFiveFive(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                       GamePiece* otherGp);
  void playSound();

  // ---- booster entry points: the booster code calls these for a tapped piece ----
  // The colour clear from the tapped cell.
  void specialfive_powerup(std::array<int, 2> arrayRef, std::array<int, 2> thisBd, int slotNum, float delay,
                           bool visuals);
  // The tapped piece's colour turned into line pieces (i: 0 rows, 1 columns, 2 either, drawn per piece).
  void specialfive_pell(std::array<int, 2> arrayRef, std::array<int, 2> thisBd, int slotNum, float delay, bool visuals,
                        int i);
  // The tapped piece's colour turned into bombs, set off in a random order.
  void specialfive_pell_bomb(std::array<int, 2> arrayRef, std::array<int, 2> thisBd, int slotNum, float delay,
                             bool visuals);
  // Every cell of the board at once, refilled in a diamond from posB.
  void BlastFullBoard(std::array<int, 2> posB);
  // Every plain piece of the tapped colour repainted with ExtraPack::ColorPowerNumber.
  void colorChange_pellan(std::array<int, 2> arrayRef, std::array<int, 2> thisBd, int slotNum, float delay,
                          bool visuals);
  engine::Routine specialFiveColoredVH(std::array<int, 2> thisBd, int slotNum, float delay, int i);
  engine::Routine specialFiveColoredBomb(std::array<int, 2> thisBd, int slotNum);
  engine::Routine Pell_ColorChange(std::array<int, 2> thisBd, int slotNum, bool visuals);
  engine::Routine ChangeColorInTime(std::array<int, 2> cell, float delay);

  static void resetStatics();

 private:
  // One colour turned into special pieces that are then set off one after the other: after a swap of the
  // colour bomb with a special (the partner's colour), or for a booster on a tapped piece (its colour).
  struct Conversion {
    const char* logLine;
    PieceDefinition* into;  // null: a row or a column piece, drawn for each piece
    float beamPace;         // wait after each target's beam (0: all at once)
    bool pulseAll;          // every target pulses before the frost test
    float firingPause;
    bool holdsSettle = true;
    bool convertAtBeam = false;  // each target converts right after its beam, with no wait after the beams
    bool randomOrder = false;    // set off in a random order instead of the list's
  };
  // What the sequence starts from: a swapped pair, or a tapped cell whose piece goes after `delay`.
  struct Origin {
    std::array<int, 2> posA{}, posB{};
    GamePiece* bomb = nullptr;
    GamePiece* partner = nullptr;
    bool tapped = false;
    float delay = 0;
  };
  engine::Routine conversionSequence(Origin from, int colour, Conversion how);
  PieceDefinition* lineKind(bool vertical) const;
  void spawnBeam(const Board& target);
  void clearBeams();
};
