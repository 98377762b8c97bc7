#include "level_screens/LevelComplete.h"

#include "goals/WinningConditions.h"

void LevelComplete::onEnable() {
  WinningConditions::ConsecutiveFailures = 0;
  ResultPage::onEnable();
}

void LevelComplete::PlayAgain() { leaveFor("InGame"); }
