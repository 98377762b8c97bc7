#include "economy/StoreManager.h"

#include "engine/core/Application.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"

using engine::PlayerPrefs;

std::string StoreManager::APP_PERSISTENT_PATH() {
  return (engine::Application::persistentDataPath() / "chocodata.xml").string();
}

void StoreManager::SetPrefs() {
  if (!PlayerPrefs::hasKey(levelsUnlockedStr)) PlayerPrefs::setInt(levelsUnlockedStr, 1);
  if (!PlayerPrefs::hasKey(levelsUnlockedDaillyChallenge)) PlayerPrefs::setInt(levelsUnlockedDaillyChallenge, 1);
  if (!PlayerPrefs::hasKey(BEST_SCORES))
    engine::ArrayPrefs::setIntArray(BEST_SCORES, std::vector<int>(std::max(0, LevelsController::TotalLevels), 0));
}
