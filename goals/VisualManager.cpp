/*
 * Keeps the score, moves and score-target texts in step with the game by a named loop that polls
 * static counters and the goals on the same board object, and ends at game over.
 */
#include "goals/VisualManager.h"

#include "board/BoardEnums.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"

VisualManager::VisualManager() { exposeRoutine("GUIUpdate", &VisualManager::GUIUpdate); }

void VisualManager::takeSceneValues(const VisualManager& from) {
  displayScoreHUD = from.displayScoreHUD;
  scoreTxtObject = from.scoreTxtObject;
  movesTxtObject = from.movesTxtObject;
  TargetTxtObject = from.TargetTxtObject;
  TargetBoard = from.TargetBoard;
  ScoreText = from.ScoreText;
}

void VisualManager::startGUIUpdate() {
  // Stopping first keeps one loop alive; a second start would otherwise run beside it.
  stopRoutine("GUIUpdate");
  startRoutine("GUIUpdate");
}

engine::Routine VisualManager::GUIUpdate() {
  for (;;) {
    GameManager* inPlay = BrixUtils::gm.get();
    // Without a manager the loop goes on and polls every 0.2 s.
    if (inPlay && inPlay->gameState == GameState::GameOver) co_return;
    txtUpdate();
    co_await engine::wait(inPlay ? inPlay->gameUpdateSpeed : 0.2f);
  }
}

void VisualManager::txtUpdate() {
  if (engine::TextMesh* t = scoreTxtObject.get()) t->text = std::to_string(GameManager::scoreToShow);
  // Moves made, not moves left.
  if (engine::TextMesh* t = movesTxtObject.get()) t->text = std::to_string(GameManager::moves);
  const WinningConditions* goals = gameObject()->getComponent<WinningConditions>();
  engine::TextMesh* target = TargetTxtObject.get();
  // A target of 0 or missing goals hide the panel; nothing here shows it again.
  if (target && goals && goals->scoreToReach > 0)
    target->text = std::to_string(goals->scoreToReach);
  else if (engine::GameObject* panel = TargetBoard.get())
    panel->setActive(false);
  // The cast drops the fraction: 1250.7 shows as 1250.
  if (engine::Text* t = ScoreText.get()) t->text = std::to_string(static_cast<long long>(GameManager::score));
}
