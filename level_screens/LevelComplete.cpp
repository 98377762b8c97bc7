#include "level_screens/LevelComplete.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "effects/bar.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PopUpNavigator.h"
#include "social/GSConfig.h"
#include "social/PlayFabHandler.h"

namespace {
constexpr int kFirstChallenge = 1000;
}

LevelComplete::LevelComplete() { expose("UpdateParseDetails", &LevelComplete::UpdateParseDetails); }

std::vector<int> LevelComplete::grownHighScores(std::vector<int> stored, int totalLevels) {
  if (totalLevels < static_cast<int>(stored.size())) return stored;
  stored.resize(static_cast<size_t>(std::max(totalLevels, 0)), 0);
  return stored;
}

bool LevelComplete::raiseBest(std::vector<int>& bests, int level, double score) {
  if (level < 1 || level > static_cast<int>(bests.size())) return false;
  const int whole = static_cast<int>(std::trunc(score));
  int& best = bests[static_cast<size_t>(level - 1)];
  if (whole <= best) return false;
  best = whole;
  return true;
}

long long LevelComplete::leaderboardTotal(const std::vector<int>& bests) {
  long long sum = 0;
  for (int b : bests) {
    if (b <= 0) break;
    sum += b;
  }
  return sum;
}

void LevelComplete::SetValues() {
  const int level = TeskLevelParserXML::currentLevel;
  if (LevelsController::IsChallengeMode || level > kFirstChallenge) {
    if (engine::Text* best = BestScore.get()) best->gameObject()->setActive(false);
    // A challenge pays its coins once: its entry in the challenges' best scores says it was won before.
    const int k = level - kFirstChallenge;
    std::vector<int> daily = engine::ArrayPrefs::getIntArray(StoreManager::DAILY_BEST_SCORE);
    if (k >= 1 && static_cast<int>(daily.size()) <= k) daily.resize(static_cast<size_t>(k) + 1, 0);
    const bool firstWin = k >= 1 && daily[static_cast<size_t>(k)] <= 0;
    if (k >= 1 && raiseBest(daily, k + 1, std::max<double>(GameManager::score, 1.0)))
      engine::ArrayPrefs::setIntArray(StoreManager::DAILY_BEST_SCORE, daily);
    if (firstWin) StoreManager::AddCoins(challengeCoins(k), true);
    return;
  }
  std::vector<int> bests = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  const std::vector<int> grown = grownHighScores(bests, LevelsController::TotalLevels);
  if (grown != bests) engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, grown);
  bests = grown;
  if (raiseBest(bests, level, GameManager::score)) engine::ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, bests);
  if (engine::Text* best = BestScore.get()) {
    best->gameObject()->setActive(true);
    const bool listed = level >= 1 && level <= static_cast<int>(bests.size());
    best->text = std::to_string(listed ? bests[static_cast<size_t>(level - 1)] : 0);
  }
}

void LevelComplete::UpdateParseDetails() {
  const int level = TeskLevelParserXML::currentLevel;
  if (LevelsController::IsChallengeMode || level > kFirstChallenge) return;
  const std::vector<int> bests = engine::ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  if (level < 1 || level > static_cast<int>(bests.size())) return;
  if (PlayFabHandler* backend = PlayFabHandler::Instance())
    backend->SetPlayerData({"level" + std::to_string(level)}, {std::to_string(bests[static_cast<size_t>(level - 1)])});
  GSConfig::PushLeaderBoardScore(leaderboardTotal(bests));
}

void LevelComplete::onEnable() {
  WinningConditions::ConsecutiveFailures = 0;
  const bool opening = !isOpen();
  ResultPage::onEnable();
  if (opening && isOpen()) {
    SetValues();
    invoke("UpdateParseDetails", kUploadDelay);
  }
  // The page's star bar shows the stars won, one after the other.
  // Its children are still being switched on while the page is.
  if (bar* stars = gameObject()->getComponentInChildren<bar>(true))
    stars->showEarned(PopUpNavigator::starsEarned(), kStarBarDelay);
}

// A replay needs a life like any other start.
void LevelComplete::PlayAgain() { LevelFail::replayOrMap(); }

void LevelComplete::GoToMap() {
  LevelsController::IsNextClicked = WinningConditions::Maxlevelplayed;
  ResultPage::GoToMap();
}
