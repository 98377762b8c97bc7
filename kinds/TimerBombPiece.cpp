/*
 * Runs a countdown whose number sits on the piece visual's PieceTracker, while this kind object
 * remembers just the latest bomb and text. On a settle, onBoardStabilize loads a number if needed,
 * counts down, calls checkTocallFail at zero or below and redraws through SetDefaultTimer.
 * TimerStop is shared by all bombs, so the failure is tried once until resetStatics clears it.
 */
#include "kinds/TimerBombPiece.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "effects/CustomAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "kinds/SpecialFive.h"
#include "shell/services/GameFlags.h"
#include "social/services/PlayCounters.h"

namespace {

PieceTracker* trackerOf(const GamePiece& gp) {
  engine::GameObject* v = gp.thisPiece.get();
  return v ? v->getComponent<PieceTracker>() : nullptr;
}

}  // namespace

PieceDefinition* TimerBombPiece::chanceToSpawnThis(int, int) {
  WinningConditions* goals = WinningConditions::obj.get();
  return goals && goals->canSpawnPower(kinds::kTimerBombPiece) ? this : nullptr;
}

void TimerBombPiece::onPieceCreated(GamePiece& gp) {
  currentPiece = gp.weak_from_this();
  isCreated = true;
}

void TimerBombPiece::onPieceDestroyed(GamePiece&) {
  PlayCounters::addObjCollected(15);
}

void TimerBombPiece::onPlayerClick(Board&) {
  isSpecial = false;
  isDestructible = true;
}

int TimerBombPiece::counterOf(const GamePiece& gp) {
  PieceTracker* t = trackerOf(gp);
  return t ? t->Counter : -100;
}

// Writes the clamped value back to the tracker, so a 15 stays 10 from then on. Running it before
// onBoardStabilize has loaded a number would turn -100 into 0, and the BombTimer entry would no
// longer be read.
void TimerBombPiece::SetDefaultTimer(GamePiece& gp) {
  PieceTracker* t = trackerOf(gp);
  if (!t) return;
  t->Counter = std::clamp(t->Counter, 0, kMaxShown);
  engine::GameObject* v = gp.thisPiece.get();
  if (auto* text = v ? v->getComponentInChildren<engine::TextMesh>(true) : nullptr) {
    text->text = std::to_string(t->Counter);
    CounterText = text;
  }
}

void TimerBombPiece::onBoardStabilize(Board& board) {
  GamePiece* gp = board.piece();
  PieceTracker* t = gp ? trackerOf(*gp) : nullptr;
  GameManager* g = board.gm.get();
  if (!t || !g) return;
  // Below -2 counts as not loaded yet. A cell outside BombTimer, including a negative index that
  // wraps in the cast, yields 0 and so reaches the failure check in this same settle.
  if (t->Counter < -2) {
    const auto x = static_cast<size_t>(board.arrayRef[0]), y = static_cast<size_t>(board.arrayRef[1]);
    t->Counter = x < g->BombTimer.size() && y < g->BombTimer[x].size() ? g->BombTimer[x][y] : 0;
  }
  // Only the settle of a player's own move counts down: not the level start, a shuffle or the
  // character's climbing swap, and not while a colour-bomb sequence holds the board.
  if (t->isStabilized && GameManager::PlayerMadeAMoveCheck && !SpecialFive::BoardShouldNotStable &&
      !PieceTracker::EnemyMove)
    t->Counter -= 1;
  if (t->Counter <= 0) checkTocallFail(board);
  SetDefaultTimer(*gp);
  // Set after the countdown test, so a bomb whose flag is still false keeps its full number
  // through this settle.
  t->isStabilized = true;
}

void TimerBombPiece::checkTocallFail(Board& b) {
  if (!TimerStop) {
    WinningConditions* goals = BrixUtils::wc.get();
    // The level's one end: a second bomb at zero, or a climbing piece failing in the same settle, only
    // stops the moves.
    if (goals && goals->failLevel(2)) {
      GameFlags::EndCLick = true;
      if (engine::GameObject* v = b.piece() ? b.piece()->thisPiece.get() : nullptr) {
        const float z = v->transform()->position().z;
        engine::TweenEngine::move(v, {0, 0, z - 1}, 0.5f);
        engine::TweenEngine::scale(v, {6, 6, 1}, 0.5f);
        // Starts as the half-second growth ends and lasts another half, filling the one second
        // that showTimerBombEffect is told to wait.
        engine::TweenEngine::punchScale(v, {1.25f, 1.25f, 0}, 0.5f).setDelay(0.5f);
      }
      if (GameManager* g = b.gm.get()) g->startRoutine(showTimerBombEffect(b.weak_from_this(), 1));
    }
  }
  // Set even when failLevel returns false, so later bombs at zero do not ask again.
  TimerStop = true;
}

// Holds the cell weakly across the first wait and ends quietly if the cell or its manager has gone
// by then.
engine::Routine TimerBombPiece::showTimerBombEffect(std::weak_ptr<Board> b, float waitTime) {
  co_await engine::wait(waitTime);
  auto cell = b.lock();
  GameManager* g = cell ? cell->gm.get() : nullptr;
  if (!g) co_return;
  if (g->animScript) g->animScript->doAnim(animType::timerBomb, cell->arrayRef[0], cell->arrayRef[1], -1);
  const engine::Ref<engine::Camera> cam = g->GamePlayCam;
  co_await engine::wait(0.5f);
  if (engine::Camera* c = cam.get()) engine::TweenEngine::shakePosition(c->gameObject(), {1, 1, 0}, 0.5f);
}

void TimerBombPiece::resetStatics() { TimerStop = false; }
