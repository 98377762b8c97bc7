#include "level_screens/LevelComplete.h"

#include "effects/bar.h"
#include "engine/core/GameObject.h"
#include "goals/WinningConditions.h"
#include "level_screens/PopUpNavigator.h"

void LevelComplete::onEnable() {
  WinningConditions::ConsecutiveFailures = 0;
  // The page's star bar shows the stars won, one after the other.
  if (bar* stars = gameObject()->getComponentInChildren<bar>())
    stars->showEarned(PopUpNavigator::starsEarned(), kStarBarDelay);
}

void LevelComplete::PlayAgain() { leaveFor("InGame"); }
