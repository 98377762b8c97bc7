/*
 * Keeps the counts of a climbing goal in step with the board and handles a climbing piece's entry,
 * collection and escape. GenerateOneMore turns a plain piece in row 0 into a climbing one; the
 * created and destroyed hooks move charsOnBoard and charsCollected, and CharGamedone is set once
 * the wanted number is collected. The counts live in the goal checker, so without one they are
 * left alone.
 */
#include "kinds/ClimbingPiece.h"

#include <string>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/LockedPanel.h"
#include "kinds/NormalPiece.h"
#include "shell/services/GameFlags.h"
#include "shell/services/AudioClipManager.h"

PieceDefinition* ClimbingPiece::chanceToSpawnThis(int, int) {
  WinningConditions* goals = WinningConditions::obj.get();
  return goals && goals->canSpawnClimbing() ? this : nullptr;
}

void ClimbingPiece::onPieceCreated(GamePiece&) {
  if (WinningConditions* goals = BrixUtils::wc.get()) goals->charsOnBoard += 1;
}

void ClimbingPiece::onPieceDestroyed(GamePiece& gp) {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Treasure);
  WinningConditions* goals = BrixUtils::wc.get();
  if (!goals) return;
  // The flight belongs to the goal checker that owns the HUD icons.
  if (GameManager* g = BrixUtils::gm.get()) g->startRoutine(goals->hud()->collectClimbingChar(&gp));
  goals->charsCollected += 1;
  goals->charsOnBoard -= 1;
  const int left = goals->numOfChar - goals->charsCollected;
  engine::TextMesh* text = goals->hud()->CharText.get();
  // With three wanted, the third one collected gives 3 - 3 = 0 and finishes the goal; a fourth
  // gives -1, and the label stays at 0.
  if (left >= 0 && text) text->text = std::to_string(left);
  if (goals->charsCollected >= goals->numOfChar) {
    goals->CharGamedone = true;
    BoardPanel::goalIconLeaves(text);
  }
}

void ClimbingPiece::GenerateOneMore() {
  WinningConditions* goals = BrixUtils::wc.get();
  GameManager* g = BrixUtils::gm.get();
  if (!goals || !g || !goals->isCharGame) return;
  if (goals->numOfChar - goals->charsCollected <= 0) {
    if (engine::TextMesh* text = goals->hud()->CharText.get()) text->text = "0";
    goals->CharGamedone = true;
    return;
  }
  // Columns are drawn at random with repeats, so all tries can miss and nothing is placed even
  // when a suitable column exists.
  for (int i = 0; i < kPlacementTries; ++i) {
    Board* c = g->iBoard(engine::Random::range(0, g->boardWidth), 0);
    if (!c || !c->isFilled() || !dynamic_cast<NormalPiece*>(c->pd())) continue;
    if (c->panel && dynamic_cast<LockedPanel*>(c->panel->pnd.get())) continue;
    c->piece()->specialMe(this);
    c->isActive = true;
    return;
  }
}

void ClimbingPiece::escape(Board& cell) {
  WinningConditions* goals = BrixUtils::wc.get();
  if (!goals || !goals->failLevel(0.5f)) return;
  GameFlags::EndCLick = true;
  engine::GameObject* v = cell.piece() ? cell.piece()->thisPiece.get() : nullptr;
  if (!v) return;
  const engine::Vector3 at = v->transform()->position();
  // The sideways move waits out the 0.8 seconds of the rise, so the two follow one another and end
  // after 1.3 seconds.
  engine::TweenEngine::moveY(v, at.y + 5, 0.8f);
  engine::TweenEngine::moveX(v, -12, 0.5f).setDelay(0.8f);
  engine::TweenEngine::scale(v, {3, 3, 3}, 1);
}
