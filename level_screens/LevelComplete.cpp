#include "level_screens/LevelComplete.h"

#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"

void LevelComplete::onEnable() { WinningConditions::ConsecutiveFailures = 0; }

void LevelComplete::PlayAgain() { leaveFor("InGame"); }

void LevelComplete::GoToMap() {
  LevelsController::IsNextClicked = WinningConditions::Maxlevelplayed;
  ResultPage::GoToMap();
}
