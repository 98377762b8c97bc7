#pragma once
// The older level-complete page: sprites on the in-level scene, hidden until the popup switcher shows it on
// a win. A well-done character slides in and out; then (a daily challenge's reward chest first) the boards
// slide in, the stars pop one after the other, each from the end of the previous one's tween, the score
// and the best score appear and the buttons bounce in. On the way it keeps the best-score tables, pays a
// daily challenge's coins, sends the level's best score and the leaderboard total on, runs the page
// actions and sends the push tags. Its buttons are the dispatcher's "LC_Next", "LC_Close", "GoldBoxCLose".
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class LcAnim : public engine::Component {
 public:
  static inline engine::Ref<LcAnim> Obj;
  static inline bool IsFBscoreBeated = false;
  static inline const std::string booster1_unlock = "booster1unlock";
  static inline const std::string booster2_unlock = "booster2unlock";
  static inline const std::string booster3_unlock = "booster3unlock";
  static constexpr int kChallenges = 20;
  static constexpr std::array<int, kChallenges> DailyChallengeMoney = {50,  50,  50,  50,  50,  50,  50,
                                                                       50,  50,  50,  100, 100, 100, 100,
                                                                       100, 100, 100, 100, 100, 100};

  engine::Ref<engine::GameObject> Board1, Board2, NextBtn, FBButton, FbLike, Cake;
  engine::Ref<engine::GameObject> Star1, Star2, Star3;
  engine::Ref<engine::GameObject> StarEff_1_posi, StarEff_2_posi, StarEff_3_posi, Effect;
  engine::Ref<engine::TextMesh> Score, BestScore;
  engine::Ref<engine::GameObject> BestScoreTxt;
  engine::Ref<engine::TextMesh> Level_no;
  engine::Ref<engine::GameObject> Welldone_Char, Charactor, LcPage, GoodJob, GoldBox, Invitefrnd, FbfreecoinsImg,
      GPlusStrip, FBpopup;
  engine::Ref<engine::GameObject> Booster_Popup;
  engine::Ref<engine::TextMesh> Booster_text;
  engine::Ref<engine::GameObject> boosterunlock, blackbg;
  engine::Ref<engine::TextMesh> boostername, boosternametxt, boosternametxt2;
  engine::Ref<engine::GameObject> lolipop_pwr, chacoplus_pwr, grid_pwr, magic_pwr, swap_pwr;
  float starTravellingTime = 0.3f;
  // "DailyHighScore" is indexed by the challenge's number, as the newer page keeps it, so it holds all 20.
  std::vector<int> High_Score, DailyHigh_score;
  int i = 0;
  // A challenge pays its coins on its first win only.
  bool firstChallengeWin = false;
  engine::Ref<engine::GameObject> Effect_posi;

  LcAnim();

  // ---- the tables (pure) ----
  // "HighScore" at the level count with the old entries kept; a longer table unchanged.
  static std::vector<int> widened(std::vector<int> table, int totalLevels);
  // The table's entry raised to the score when higher (entries outside the table are left alone).
  static bool raise(std::vector<int>& table, int index, long long score);
  // The leaderboard total: the best scores from the first level up to the first below 1; none when every
  // level has a score.
  static bool leaderboardSum(const std::vector<int>& bests, long long& sum);
  // The coins of a challenge level (challenge k, level 1000 + k, pays entry k - 1), 0 outside the table.
  static int challengeMoney(int level);
  static bool challengeMode();
  // The page's level line: "Level " and the level, or the challenge's number in a challenge.
  static std::string levelLine(int level, bool challenge);
  static std::string coinsToast(int coins) { return "Successfully " + std::to_string(coins) + "added Coins"; }

  void ShowLevelCompletepage();
  void ShowFBpopup();
  void BoosterUnlockPopup();
  void checkUnlock();
  void showUnlockPower();
  void hideUnlockPower();
  void showStarTween(float waitTime, engine::GameObject* star, engine::Vector3 targetScale, engine::Vector3 locRotation);

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  void hidePageParts();
  void wellDoneOut();
  void wellDoneGone();
  void raiseBestScore();
  void entrance();
  void entranceEnd();
  void scoreStep();
  void star1();
  void star2();
  void star3();
  void burst(const engine::Ref<engine::GameObject>& anchor);
  void pageActions();
  void startMusic();
  void readTables();
};
