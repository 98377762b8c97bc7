#include "level_screens/LevelFail.h"

#include "engine/prefs/PlayerPrefs.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/SETTINGUTILS.h"

void LevelFail::PlayAgain() {
  const bool hasLife = engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives) >= 1;
  leaveFor(hasLife ? "InGame" : "LevelSelection");
}
