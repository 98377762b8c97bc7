#include "level_screens/LevelFail.h"

#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "shell/SETTINGUTILS.h"

void LevelFail::PlayAgain() {
  const bool hasLife = engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives) >= 1;
  if (!hasLife) OpenBuyLivesPopup = true;
  leaveFor(hasLife ? "InGame" : "LevelSelection");
}

void LevelFail::GoToMap() {
  if (engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives) <= 0) OpenBuyLivesPopup = true;
  LevelsController::IsChallengeMode = false;
  ResultPage::GoToMap();
}

void LevelFail::onEnable() { QuitBoard::RemoveEvents(); }
