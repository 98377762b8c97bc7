/*
 * Turns long runs into colour bombs and clears the whole board when a six piece's power fires.
 * Destruction and swaps meet in doPower6Match: performPower calls it at once, while powerMatched
 * starts a routine that merges the two pieces, waits for gemSwitchSpeed and then fires from the
 * second cell.
 */
#include "kinds/SpecialSix.h"

#include "board/Board.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "effects/CustomAnimations.h"
#include "kinds/KindsTable.h"
#include "kinds/SpecialRules.h"
#include "shell/services/AudioClipManager.h"

bool SpecialSix::matchConditions(int xPos, int yPos, BoardList& x, BoardList& y, BoardList& trbl, BoardList& tlbr) {
  if (x.size() < 5 && y.size() < 5 && trbl.size() < 5 && tlbr.size() < 5) return false;
  GameManager* g = gm();
  Board* root = g ? g->iBoard(xPos, yPos) : nullptr;
  if (!root) return false;
  if (specials::rootTakenByMergeOrCharacter(*root, "coming to special six ...")) return true;
  // At once, without a slide: the run's other cells are cleared by the board.
  root->convertToSpecial(g->pieceType(kinds::kSpecialFive), 0);
  root->panelHit();
  g->lockJustCreated(xPos, yPos, 0.3f);
  return true;
}

bool SpecialSix::performPower(std::array<int, 2> arrayRef) {
  doPower6Match(arrayRef);
  return false;
}

void SpecialSix::doPower6Match(std::array<int, 2> pos) {
  GameManager* g = gm();
  Board* centre = g ? g->iBoard(pos) : nullptr;
  if (!centre) return;
  specials::playSound(InGameSounds::BombSoundFX);
  // The effect takes its colour number from the centre piece, so this comes before that piece is
  // destroyed; an empty centre passes -1.
  specials::showEffect(animType::BOMB, pos, centre->piece() ? centre->piece()->slotNum : -1);
  g->destroyInTimeMarked(pos, 0, kWavePoints);
  specials::diamondWave(pos, kWavePoints);
}

// With execute false this only answers whether the pair would fire, and starts nothing.
bool SpecialSix::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                              PieceDefinition* otherPd) {
  if (!otherPd || !otherPd->isDestructible) return false;
  if (execute) startRoutine(doPower6Merge(posX1, posY1, posX2, posY2));
  return true;
}

engine::Routine SpecialSix::doPower6Merge(int posX1, int posY1, int posX2, int posY2) {
  GameManager* g = gm();
  if (!g) co_return;
  g->mergePieces(posX1, posY1, posX2, posY2, false);
  co_await engine::wait(g->gemSwitchSpeed);
  // The manager may have gone during the wait, so it is asked for again.
  if (gm()) doPower6Match({posX2, posY2});
}

void SpecialSix::start() { mee = this; }

void SpecialSix::resetStatics() { mee = nullptr; }
