#include "level_screens/LevelComplete.h"

#include "effects/bar.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/PopUpNavigator.h"

void LevelComplete::onEnable() {
  WinningConditions::ConsecutiveFailures = 0;
  ResultPage::onEnable();
  // The page's star bar shows the stars won, one after the other.
  // Its children are still being switched on while the page is.
  if (bar* stars = gameObject()->getComponentInChildren<bar>(true))
    stars->showEarned(PopUpNavigator::starsEarned(), kStarBarDelay);
}

void LevelComplete::PlayAgain() { leaveFor("InGame"); }

void LevelComplete::GoToMap() {
  LevelsController::IsNextClicked = WinningConditions::Maxlevelplayed;
  ResultPage::GoToMap();
}
