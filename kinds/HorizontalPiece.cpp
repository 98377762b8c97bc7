/*
 * Forms, fires and merges the row line piece. A long enough vertical run converts its root cell
 * through a routine; performPower later marks the piece and sweeps outwards from its cell.
 * Swapping it with another line piece goes through powerMatched, which starts doPowerMergeHV to
 * fire this kind's row power and the column power of VerticalPiece::mee at one cell.
 */
#include "kinds/HorizontalPiece.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "effects/CustomAnimations.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "kinds/SpecialRules.h"
#include "kinds/VerticalPiece.h"
#include "shell/services/AudioClipManager.h"

bool HorizontalPiece::matchConditions(int xPos, int yPos, BoardList&, BoardList& y, BoardList&, BoardList&) {
  // The list leaves out the root, so three linked cells and the root make the run of four.
  if (y.size() < 3) return false;
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  if (!root) return false;
  // True ends the matching here: the root is already dealt with, so no line piece is formed on it.
  if (specials::rootTakenByMergeOrCharacter(*root)) return true;
  const float delay = specials::formingDelay();
  if (delay > 0) specials::slideToRoot(*root, {&y}, 1);
  startRoutine(specials::convertRoot(this, xPos, yPos, delay));
  return true;
}

bool HorizontalPiece::performPower(std::array<int, 2> arrayRef) {
  GameManager* g = gm();
  // The piece is marked before the sweeps start, because they leave its own cell out.
  if (Board* c = g ? g->iBoard(arrayRef) : nullptr; c && c->piece()) c->piece()->markedForDestroy = true;
  doHorizontalPower(arrayRef);
  return true;
}

void HorizontalPiece::doHorizontalPower(std::array<int, 2> arrayRef) {
  using D = BoardDirection;
  GameManager* g = gm();
  Board* c = g ? g->iBoard(arrayRef) : nullptr;
  if (!c) return;
  if (g->boardType == BoardType::Square) {
    specials::showEffect(animType::ARROWH, arrayRef, -1);
    specials::playSound(InGameSounds::HorizontalVerticalPower);
    specials::sweepDirection(*c, D::Left, 0.2f, scorePerCube, true);
    specials::sweepDirection(*c, D::Right, 0.2f, scorePerCube, true);
  } else if (g->boardType == BoardType::Hexagon) {
    // The two diagonals through the cell; colour bombs on them go too.
    specials::showEffect(animType::ARROWTLBR, arrayRef, -1);
    specials::showEffect(animType::ARROWTRBL, arrayRef, -1);
    specials::playSound(InGameSounds::HorizontalVerticalPower);
    specials::sweepDirection(*c, D::TopLeft, 0.2f, scorePerCube, false);
    specials::sweepDirection(*c, D::TopRight, 0, scorePerCube, false);
    specials::sweepDirection(*c, D::BottomLeft, 0, scorePerCube, false);
    specials::sweepDirection(*c, D::BottomRight, 0, scorePerCube, false);
  }
}

bool HorizontalPiece::powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                                   GamePiece* otherGp) {
  if (specials::freeSwitchSelected() || !otherGp || !otherGp->pd || !thisGp) return false;
  if (!specials::isLineKind(otherGp->pd.get())) return false;
  // With execute false the call only asks whether the pair would merge; counting and the merge
  // itself wait for a call with it true.
  if (!execute) return true;
  specials::countPower(4);
  Board* mine = thisGp->cell();
  Board* theirs = otherGp->cell();
  if (!mine || !theirs) return true;
  startRoutine(doPowerMergeHV(posA, posB, mine->arrayRef, theirs->arrayRef));
  return true;
}

engine::Routine HorizontalPiece::doPowerMergeHV(std::array<int, 2> posA, std::array<int, 2> posB,
                                                std::array<int, 2> thisBd, std::array<int, 2> otherBd) {
  GameManager* g = gm();
  if (!g) co_return;
  g->mergePieces(posA, posB, false);
  co_await engine::wait(g->gemSwitchSpeed);
  // The board may have gone during the wait, so the manager is looked up again instead of using
  // the old pointer.
  g = gm();
  if (!g) co_return;
  g->destroyInTimeMarked(thisBd, 0.1f, scorePerCube);
  g->destroyInTimeMarked(otherBd, 0.1f, scorePerCube);
  g->DestroyBoard(thisBd);
  g->DestroyBoard(otherBd);
  // Both powers start from the same cell: with otherBd at {3, 5} on a square board, row 5 and
  // column 3 are swept.
  doHorizontalPower(otherBd);
  if (VerticalPiece* column = VerticalPiece::mee.get()) column->doVerticalPower(otherBd);
}

PieceDefinition* HorizontalPiece::chanceToSpawnThis(int, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  return goals && goals->canSpawnPower(kinds::kHorizontalPiece) ? this : nullptr;
}

void HorizontalPiece::start() { mee = this; }

void HorizontalPiece::resetStatics() { mee = nullptr; }
