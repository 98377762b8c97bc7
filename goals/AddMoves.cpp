#include "goals/AddMoves.h"

#include "board/GameManager.h"
#include "goals/WinningConditions.h"
#include "shell/services/commonData.h"

AddMoves::AddMoves() { expose("touched", &AddMoves::touched); }

void AddMoves::touched() {
  // The board in play buys (the HUD owner on a one-board level): its clock is the one that runs.
  WinningConditions* goals = WinningConditions::inPlay();
  if (!goals || goals->isGameOver || GameManager::gamePaused || commonData::isPopupOpened) return;
  GameManager::gamePaused = true;
  goals->Continue(false);
}
