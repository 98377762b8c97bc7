/*
 * Supplies the do-nothing defaults of the hooks and the match search the kinds share. checkPattern
 * collects same-coloured neighbours around a cell along the board's axes, drops the runs that are
 * too short and hands the rest to the manager's validateMatch, whose answer it returns. The cell
 * itself is in none of the lists, so a list is one shorter than the run it stands for.
 */
#include "kinds/PieceDefinition.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"

bool PieceDefinition::performPower(std::array<int, 2>) { return false; }
void PieceDefinition::onPieceClicked(GamePiece&) {}
bool PieceDefinition::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }
bool PieceDefinition::powerMatched(std::array<int, 2>, std::array<int, 2>, bool, GamePiece*, GamePiece*) {
  return false;
}
void PieceDefinition::onGameStart(Board&) {}
void PieceDefinition::onPieceCreated(GamePiece&) {}
void PieceDefinition::onPieceDestroyed(GamePiece&) {}
void PieceDefinition::onPlayerClick(Board&) {}
void PieceDefinition::onPlayerMove(Board&) {}
void PieceDefinition::onBoardStabilize(Board&) {}
void PieceDefinition::splashDamage(Board&) {}

std::string PieceDefinition::getSkin(int num) {
  if (num < 0 || num >= static_cast<int>(skin.size())) return {};
  return skin[static_cast<size_t>(num)];
}

PieceDefinition* PieceDefinition::chanceToSpawnThis(int, int) { return nullptr; }
int PieceDefinition::skinToUseDuringSpawn(int, int) { return 0; }
void PieceDefinition::extraPiecePositioning(engine::GameObject*) {}

GameManager* PieceDefinition::gm() const { return BrixUtils::gm.get(); }

void PieceDefinition::playDestroyEffects(GamePiece& gp, InGameSounds sound, animType effect, int slotNum) {
  // The sound needs no cell; the board effect is skipped when the piece has none.
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(sound);
  Board* c = gp.cell();
  GameManager* g = c && c->gm ? c->gm.get() : BrixUtils::gm.get();
  if (g && g->animScript && c) g->animScript->doAnim(effect, c->arrayRef[0], c->arrayRef[1], slotNum);
}

namespace {

// Appends the matchable cells of one colour along a direction, nearest first, up to the first that is not.
void appendRun(Board& from, BoardDirection d, int colour, BoardList& list) {
  // Cell by cell rather than the whole line first: the run usually ends at the next cell.
  for (Board* b = from.boardEnumToReference(d); b; b = b->boardEnumToReference(d)) {
    if (!b->canBeMatched() || b->piece()->slotNum != colour) return;
    list.push_back(b);
  }
}

void keepIfRun(BoardList& list) {
  // Two neighbours plus the cell itself make three in line: one above and one below keep the list,
  // one above alone clears it.
  if (list.size() < 2) list.clear();
}

}  // namespace

bool PieceDefinition::checkPattern(int xPos, int yPos, int checkNum) {
  GameManager* manager = gm();
  if (!manager) return false;
  Board* cell = manager->iBoard(xPos, yPos);
  PieceDefinition* kind = manager->pieceType(checkNum);
  // Only a kind formed by matches is searched for, and only from a filled, matchable cell whose
  // own kind is not special.
  if (!cell || !cell->isFilled() || !kind || !kind->createdByMatch || cell->pd()->isSpecial || !cell->canBeMatched())
    return false;
  const int colour = cell->piece()->slotNum;
  BoardList x, y, trbl, tlbr;
  // Both directions append to the same list, so matching pieces on either side of the cell add up.
  appendRun(*cell, BoardDirection::Top, colour, y);
  appendRun(*cell, BoardDirection::Bottom, colour, y);
  keepIfRun(y);
  // The vertical axis serves both board types; the lists of axes the board lacks stay empty.
  if (manager->boardType == BoardType::Square) {
    appendRun(*cell, BoardDirection::Left, colour, x);
    appendRun(*cell, BoardDirection::Right, colour, x);
    keepIfRun(x);
  } else if (manager->boardType == BoardType::Hexagon) {
    appendRun(*cell, BoardDirection::TopLeft, colour, tlbr);
    appendRun(*cell, BoardDirection::BottomRight, colour, tlbr);
    keepIfRun(tlbr);
    appendRun(*cell, BoardDirection::TopRight, colour, trbl);
    appendRun(*cell, BoardDirection::BottomLeft, colour, trbl);
    keepIfRun(trbl);
  }
  return manager->validateMatch(checkNum, xPos, yPos, x, y, trbl, tlbr);
}
