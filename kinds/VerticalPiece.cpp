/*
 * Turns a long enough run into a column line piece and later fires that piece up and down its
 * column. The match check hands the conversion to a routine; performPower marks the piece, then
 * leaves the clearing to doVerticalPower. Swaps of two line pieces are passed to the row kind.
 */
#include "kinds/VerticalPiece.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "effects/CustomAnimations.h"
#include "goals/WinningConditions.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/SpecialRules.h"
#include "shell/services/AudioClipManager.h"

// Three linked pieces plus the root make the run of four; any one of the three lists is enough.
bool VerticalPiece::matchConditions(int xPos, int yPos, BoardList& x, BoardList&, BoardList& trbl, BoardList& tlbr) {
  if (x.size() < 3 && tlbr.size() < 3 && trbl.size() < 3) return false;
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  if (!root) return false;
  // Answers true without starting a conversion, because the root is already taken.
  if (specials::rootTakenByMergeOrCharacter(*root)) return true;
  const float delay = specials::formingDelay();
  // The pieces of a diagonal run stay where they are until the board removes them.
  if (delay > 0) specials::slideToRoot(*root, {&x}, 1);
  startRoutine(specials::convertRoot(this, xPos, yPos, delay));
  return true;
}

// The mark has to be set here because doVerticalPower leaves the centre cell out of its sweeps.
// The answer is true even when the cell is missing and nothing was cleared.
bool VerticalPiece::performPower(std::array<int, 2> arrayRef) {
  GameManager* g = gm();
  if (Board* c = g ? g->iBoard(arrayRef) : nullptr; c && c->piece()) c->piece()->markedForDestroy = true;
  doVerticalPower(arrayRef);
  return true;
}

void VerticalPiece::doVerticalPower(std::array<int, 2> arrayRef) {
  GameManager* g = gm();
  Board* c = g ? g->iBoard(arrayRef) : nullptr;
  if (!c) return;
  specials::showEffect(animType::ARROWV, arrayRef, -1);
  specials::playSound(InGameSounds::HorizontalVerticalPower);
  specials::sweepDirection(*c, BoardDirection::Top, 0.2f, scorePerCube, true);
  specials::sweepDirection(*c, BoardDirection::Bottom, 0, scorePerCube, true);
}

bool VerticalPiece::powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                                 GamePiece* otherGp) {
  // The pair fires the same cross whichever line piece answers: the row kind carries it.
  HorizontalPiece* row = HorizontalPiece::mee.get();
  // Without a row kind on the board the answer is false and nothing fires.
  return row && row->powerMatched(posA, posB, execute, thisGp, otherGp);
}

PieceDefinition* VerticalPiece::chanceToSpawnThis(int, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  return goals && goals->canSpawnPower(kinds::kVerticalPiece) ? this : nullptr;
}

void VerticalPiece::start() { mee = this; }

void VerticalPiece::resetStatics() { mee = nullptr; }
