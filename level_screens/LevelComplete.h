#pragma once
// The level-complete page: back to the map or play the level again. Opening it ends the run of failures,
// keeps the level's best score in "HighScore" (one whole number a level, grown to the level count), pays a
// daily challenge's coins on its first win, and sends the best score and the leaderboard total on.
#include <vector>

#include "engine/core/Object.h"
#include "level_screens/ResultPage.h"

namespace engine {
class Text;
}

class LevelComplete : public ResultPage {
 public:
  // Seconds after the page opens before its first star pops.
  static constexpr float kStarBarDelay = 0.4f;
  // Seconds after the page opens before the best score is sent to the backend.
  static constexpr float kUploadDelay = 0.5f;

  // The best-score label (hidden on a challenge).
  engine::Ref<engine::Text> BestScore;

  void PlayAgain() override;
  // Next: the map moves on to the new level when this win unlocked one.
  void GoToMap() override;
  void onEnable() override;

  // ---- the best scores (pure) ----
  // The stored array at exactly totalLevels entries (the old ones kept), or unchanged when it is longer.
  static std::vector<int> grownHighScores(std::vector<int> stored, int totalLevels);
  // Raises the level's entry to the score (truncated toward zero) when higher; true when it changed.
  static bool raiseBest(std::vector<int>& bests, int level, double score);
  // The sum of the best scores of the levels won in an unbroken run from level 1.
  static long long leaderboardTotal(const std::vector<int>& bests);
  // A daily challenge's coins: 100 past challenge 10, else 50.
  static int challengeCoins(int challenge) { return challenge > 10 ? 100 : 50; }

  LevelComplete();
  void SetValues();
  void UpdateParseDetails();
};
