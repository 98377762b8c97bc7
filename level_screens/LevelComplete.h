#pragma once
// The level-complete page: on to the map (and the next level) or play the level again. Opening it ends the
// run of failures, keeps the level's best score in "HighScore" (one whole number a level, grown to the
// level count), pays a daily challenge's coins on its first win, counts the score up, lights the stars won
// one after the other with their sounds, reveals the buttons, and sends the best score, the leaderboard
// total and the page's actions on.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "level_screens/ResultPage.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelComplete : public ResultPage {
 public:
  static constexpr float kStarsWait = 0.25f;
  static constexpr float kStarGap = 0.5f;
  static constexpr float kButtonsWait = 1.5f;
  // Seconds after the page opens before the best score is sent to the backend.
  static constexpr float kUploadDelay = 0.5f;
  static constexpr float kCountUpDelay = 0.5f;
  static constexpr float kCountUpSeconds = 2;
  static constexpr float kParticleSeconds = 1;

  // Set by the friends board when this score passed a Facebook friend's; cleared by the friend-beaten page.
  static inline bool IsFBScoreBeaten = false;

  // The score counted up, the best-score label and its group (hidden on a challenge).
  engine::Ref<engine::Text> Score;
  engine::Ref<engine::Text> BestScore;
  engine::Ref<engine::GameObject> BestScoreParent;
  // The star images in order; entry 0 of StarsSprites is the lit star.
  std::vector<engine::Ref<engine::Image>> Stars;
  std::vector<std::string> StarsSprites;
  // Shown over a star while it lights, and burst where it lit.
  engine::Ref<engine::GameObject> StarEffect;
  engine::Ref<engine::GameObject> StarParticle;
  std::array<engine::Vector3, 3> starPositions{{{0, 15.4f, -10}, {-2.25f, 14.6f, -10}, {2.25f, 14.6f, -10}}};
  // The gift box of a challenge win; its first text shows the coins.
  engine::Ref<engine::GameObject> ChallengeGiftBox;
  engine::Ref<engine::GameObject> particles;
  // The music started after the stars.
  std::string MenuSound;

  LevelComplete();

  // true: the map moves on to the new level when this win unlocked one.
  void Next(bool isNextClicked);
  // The back key: to the map, never on to the next level.
  void Close() override { Next(false); }
  void GoToMap() override { Next(true); }
  void replay() { replayOrMap(); }
  void PlayAgain() override { replay(); }

  // ---- the best scores (pure) ----
  // The stored array at exactly totalLevels entries (the old ones kept), or unchanged when it is longer.
  static std::vector<int> grownHighScores(std::vector<int> stored, int totalLevels);
  // Raises the level's entry to the score (truncated toward zero) when higher; true when it changed.
  static bool raiseBest(std::vector<int>& bests, int level, double score);
  // The sum of the best scores of the levels won in an unbroken run from level 1.
  static long long leaderboardTotal(const std::vector<int>& bests);
  // A daily challenge's coins: 100 past challenge 10, else 50.
  static int challengeCoins(int challenge) { return challenge > 10 ? 100 : 50; }
  // The analytics action of a win: "DCL" and the level number less 999.
  static std::string analyticsAction(int level) { return "DCL" + std::to_string(level - 999); }

  void SetValues();
  void UpdateParseDetails();
  void CallRunActions();
  void delayAnalytics();
  void scoreUpdate(float scoreValue);
  void ActiveTint() override;

  static void resetStatics() { IsFBScoreBeaten = false; }

 protected:
  void opened() override;
  void afterButtons() override;

 private:
  engine::Routine ShowStars(float waitTime);
  void hideBest();
  // The coins this showing of the page paid for a challenge: the gift box shows them, and only them.
  int paidChallengeCoins_ = 0;
};

// For a scene whose level-complete page runs the page actions on their own: a second after it starts.
class BeforeLc : public engine::Component {
 public:
  static constexpr float kActionsDelay = 1;
  BeforeLc();
  void start() override;
  void runActions();
};
