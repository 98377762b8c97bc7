#include "level_screens/LevelFail.h"

#include <cmath>
#include <limits>

#include "board/GameManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "shell/SETTINGUTILS.h"

std::string LevelFail::scoreText(double score) {
  if (!(score > 0)) return "0";
  if (score >= 9.2e18) return std::to_string(std::numeric_limits<long long>::max());
  return std::to_string(std::llround(score));
}

void LevelFail::PlayAgain() { replayOrMap(); }

void LevelFail::replayOrMap() {
  const bool hasLife = engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives) >= 1;
  if (!hasLife) OpenBuyLivesPopup = true;
  leaveFor(hasLife ? "InGame" : "LevelSelection");
}

void LevelFail::GoToMap() {
  if (engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives) <= 0) OpenBuyLivesPopup = true;
  LevelsController::IsChallengeMode = false;
  ResultPage::GoToMap();
}

void LevelFail::onEnable() {
  QuitBoard::RemoveEvents();
  // On the popup stack like the level-complete page: it pops in, and back leaves for the map.
  ResultPage::onEnable();
  if (engine::Text* score = Score.get()) score->text = scoreText(GameManager::score);
  const int lives = engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, PopUpNavigator::kMaxLives);
  for (size_t i = 0; i < Lives.size(); ++i)
    if (engine::Image* life = Lives[i].get()) life->color = {1, 1, 1, static_cast<int>(i) < lives ? 1.0f : 0.5f};
}
