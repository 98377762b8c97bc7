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

  static void resetStatics();

 private:
  // A swapped pair's colour turned into pieces of `into`, set off one after the other.
  struct Conversion {
    const char* logLine;
    PieceDefinition* into;
    float beamPace;    // wait after each target's beam (0: all at once)
    bool pulseAll;     // every target pulses before the frost test
    float firingPause;
  };
  engine::Routine conversionSequence(std::array<int, 2> posA, std::array<int, 2> posB, GamePiece* thisGp,
                                     GamePiece* otherGp, Conversion how);
  void spawnBeam(const Board& target);
  void clearBeams();
};
