#pragma once
// The game services: achievements granted as the unlocked level passes fixed levels, one leaderboard of
// the player's total score, one saved game "<level>_<coins>_<daily level>", and the services' screens.
// Also the play counters of objects made and destroyed, kept whole under "objCollectedCount" as one packed
// int array. The ids are deployment settings of the game's entry on the services.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/services/PlayCounters.h"

class GSConfig : public engine::Component {
 public:
  // The play counters (their entries: PlayCounters).
  static inline const std::string& objCollectedKey = PlayCounters::objCollectedKey;
  static constexpr int kCounters = PlayCounters::kCounters;
  static inline std::vector<int>& objCollectList = PlayCounters::objCollectList;

  static inline std::string LeaderBoardID = "leaderboard_total_score";
  static inline std::array<std::string, 10> Achievements{"achievement_level_5",   "achievement_level_10",
                                                         "achievement_level_20",  "achievement_level_40",
                                                         "achievement_level_50",  "achievement_level_75",
                                                         "achievement_level_90",  "achievement_level_101",
                                                         "achievement_level_125", "achievement_level_150"};
  static constexpr std::array<int, 10> UnlockAchievementLevel{5, 10, 20, 40, 50, 75, 90, 101, 125, 150};
  // Thresholds of counter achievements that no check uses yet.
  static constexpr std::array<int, 5> UnlockAchievementPowerups{50, 75, 50, 5, 75};
  static constexpr std::array<int, 5> UnlockAchievementUseBoosters{1, 3, 4, 1, 4};
  static inline const std::string savedGameKey = "mellowmerelevelsdata";
  // The time (wall-clock seconds) of the progress the device holds, as far as saved games know it: set when
  // this device writes its saved game or takes one in. A saved game older than it carries no coins.
  static inline const std::string savedGameTimeKey = "savedGameLocalTime";
  static inline bool isSignG = false;

  // Unlocks every achievement whose level the unlocked level has reached (mobile builds only).
  static void CheckAchievments();
  // Submits the player's total to the leaderboard.
  static void PushLeaderBoardScore(int64_t score);
  // Writes the saved game from the unlocked level, the coins and the daily-challenge level.
  static void SaveMyDataSavedGames();
  // Whether a saved game being restored is newer than the device's progress (so its coins count); when it
  // is, the device's progress takes its time.
  static bool TakeSavedGame(const std::string& name);
  // The saved-game text and its description from the stored values.
  static std::string savedGameText();
  static std::string savedGameDescription();
  void authenticationSucceededEvent(const std::string& param);
  void HandleAuthenticationFailedEvent(const std::string& param);

  // Reads the counters from the preferences (zeros when none are stored), at least kCounters of them.
  static void loadObjCollectList() { PlayCounters::loadObjCollectList(); }
  // Stores the counters whole.
  static void storeObjCollectList() { PlayCounters::storeObjCollectList(); }
  // Raises entry index by one and stores the counters.
  static void addObjCollected(int index) { PlayCounters::addObjCollected(index); }

  // The game services' screens; each signs the player in first when needed.
  static void ShowAchievements();
  static void ShowLeaderBoard();
  static void ShowSavedGames();

  // The component made last.
  static inline engine::Ref<GSConfig> obj;
  void awake() override { obj = this; }
  // The counters are read when the component first starts (once a run); with none stored, the current ones
  // are stored.
  void start() override;

  static void resetStatics();

 private:
  // The stored counters have been read (or added to) this run.
  static inline bool& loaded_ = PlayCounters::loaded_;
};
