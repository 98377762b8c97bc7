/*
 * Drives the character piece from the settle hook: below the top row it climbs when switchChar is
 * set, and on the top row it gets one settle of grace before the failure check. The flags are
 * static, so all characters on the board share them. The same hook brings in a new character when
 * the goals call for one.
 */
#include "kinds/Pell_charpiece.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/NormalPiece.h"
#include "shell/services/GameFlags.h"
#include "social/services/PlayCounters.h"

void Pell_charpiece::onPieceCreated(GamePiece& gp) {
  ReadyForDie = false;
  switchChar = false;
  if (WinningConditions* goals = BrixUtils::wc.get()) goals->CharList.push_back(gp.shared_from_this());
}

void Pell_charpiece::onPieceDestroyed(GamePiece&) {
  engine::log::info("--- climbingObj destroyed");
  PlayCounters::addObjCollected(16);
}

// Both fields sit on the kind's one component, so the change applies to every character piece and
// not just to one cell.
void Pell_charpiece::onPlayerClick(Board&) {
  isSpecial = false;
  isDestructible = true;
}

// With kEntryColumn at 3, a board 7 wide uses column 3 and a board 3 wide uses column 2.
Board* Pell_charpiece::entryCell(GameManager& g) {
  if (g.boardWidth <= 0) return nullptr;
  Board* c = g.iBoard(std::min(kEntryColumn, g.boardWidth - 1), 0);
  return c && c->isFilled() && dynamic_cast<NormalPiece*>(c->pd()) ? c : nullptr;
}

void Pell_charpiece::onBoardStabilize(Board& board) {
  GameManager* g = board.gm.get();
  if (!g) return;
  const int x = board.arrayRef[0], y = board.arrayRef[1];
  if (y == g->boardHeight - 1) {
    // Checking before arming means the first settle on the top row only sets ReadyForDie and the
    // next one runs the check.
    if (ReadyForDie) checkTocallFail(board);
    ReadyForDie = true;
  } else if (switchChar) {
    ReadyForDie = false;
    cc = {x, y + 1};
    if (engine::GameObject* v = board.piece() ? board.piece()->thisPiece.get() : nullptr) {
      engine::TweenEngine::punchScale(v, {1, 2, 1}, 2);
      if (auto* tracker = v->getComponent<PieceTracker>()) tracker->PellanSwap(board.arrayRef, cc);
    }
  }
  // A character in play brings a new one in at its entry cell; the flag stays for the relay's own entry
  // after the hooks, which clears it.
  WinningConditions* goals = BrixUtils::wc.get();
  if (goals && goals->callNewCharpiece)
    if (Board* entry = entryCell(*g)) {
      entry->piece()->specialMe(this);
      entry->isActive = true;
    }
  switchChar = false;
}

void Pell_charpiece::checkTocallFail(Board& board) {
  WinningConditions* goals = BrixUtils::wc.get();
  // failLevel is called only while Charcheckgotofail is true; a false flag skips one check, since
  // it is set again below.
  if (Charcheckgotofail && goals && goals->failLevel(0.5f)) {
    GameFlags::EndCLick = true;
    if (engine::GameObject* v = board.piece() ? board.piece()->thisPiece.get() : nullptr) {
      const engine::Vector3 at = v->transform()->position();
      engine::TweenEngine::moveY(v, at.y + 5, 0.8f);
      engine::TweenEngine::moveX(v, -12, 0.5f).setDelay(0.8f);
      engine::TweenEngine::scale(v, {3, 3, 3}, 1);
    }
  }
  Charcheckgotofail = true;
}

void Pell_charpiece::resetStatics() {
  switchChar = false;
  ReadyForDie = false;
  Charcheckgotofail = true;
}
