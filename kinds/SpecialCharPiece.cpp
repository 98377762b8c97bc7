/*
 * Fails the level through a delayed check: a settle on the top row invokes checkTocallFail by name
 * one second later, and that check acts only while the static Charcheckgotofail is set.
 */
#include "kinds/SpecialCharPiece.h"

#include <string>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "engine/core/Log.h"
#include "goals/WinningConditions.h"
#include "shell/services/GameFlags.h"

// Registers the name that invoke looks up; without it the delayed call has no target.
SpecialCharPiece::SpecialCharPiece() { expose("checkTocallFail", &SpecialCharPiece::checkTocallFail); }

void SpecialCharPiece::onBoardStabilize(Board& board) {
  GameManager* g = board.gm.get();
  if (!g) return;
  engine::log::info(std::to_string(board.arrayRef[1]) + " ____ :" + std::to_string(g->boardHeight - 1));
  if (board.arrayRef[1] == g->boardHeight - 1) invoke("checkTocallFail", 1);
}

void SpecialCharPiece::onPlayerClick(Board&) {
  // Changes the shared component, hence every piece of this kind.
  isSpecial = false;
  isDestructible = true;
}

void SpecialCharPiece::checkTocallFail() {
  engine::log::info(std::string(Charcheckgotofail ? "True" : "False") + "____ ");
  // Every settle on the top row asks again; the level's one end latch lets only the first fail it.
  WinningConditions* goals = BrixUtils::wc.get();
  if (Charcheckgotofail && goals && goals->failLevel(0)) GameFlags::EndCLick = true;
  Charcheckgotofail = true;
}

void SpecialCharPiece::resetStatics() { Charcheckgotofail = true; }
