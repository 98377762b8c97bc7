#pragma once
// The economy's bookkeeping: preference keys of progress, coins and boosters, their first values, and the
// operations every screen uses on them. All static.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class StoreManager : public engine::Component {
 public:
  static inline const std::string levelsUnlockedStr = "levelsUnlock_87";
  static inline const std::string levelsUnlockedDaillyChallenge = "levelsUnlockDaillyChallenge";
  static inline const std::string BEST_SCORES = "HighScore";
  static inline const std::string KEY_COINS = "GAMEKEY4COINS";
  // The eight in-level booster counts, one packed int array.
  static inline const std::string inboosterkey = "BOOSTERSFROSTWICK";
  static inline const std::string BOOSTER_KEY1 = "myBoosterKey1";
  static inline const std::string BOOSTER_KEY2 = "myBoosterKey2";
  static inline const std::string BOOSTER_KEY3 = "myBoosterKey3";
  // Counts of merges made and climbing characters collected, over all levels.
  static inline const std::string CherryUsed = "CherryUsed";
  static inline const std::string ClimbingUsed = "ClimbingUsed";

  // In-level booster identifiers, in the order of the counts array.
  static inline const std::string LOLYPOP = "loly_pwr";
  static inline const std::string MAGICBALL = "magic_pwr";
  static inline const std::string ROCKET_H = "rocketH_pwr";
  static inline const std::string ROCKET_V = "rocketV_pwr";
  static inline const std::string CHOCO_PLUS_PWR = "chocoplus_pwr";
  static inline const std::string FREESWITCH = "freeSwitch_pwr";
  static inline const std::string CHOCOGRID = "chocogrid_pwr";
  static inline const std::string COLORCHANGER = "colorchanger_pwr";
  static inline const std::vector<int> firstBoosterCounts{1, 1, 0, 0, 1, 1, 1, 0};

  // Prices in coins: 5 more moves, 15 more seconds, skipping the level.
  static constexpr int moves_amt = 25;
  static constexpr int time_amt = 25;
  static constexpr int skiplevel_amt = 300;
  // The push tag that carries the player's coins.
  static inline const std::string COINS_TAG = "COINS";

  // Coins last read or written; reloaded by every coin operation.
  static inline int coins = 0;
  // The player picked pre-level booster 1, 2 or 3 for the next level (1) or not (0). Not stored.
  static inline int isBooster1_selected = 0;
  static inline int isBooster2_selected = 0;
  static inline int isBooster3_selected = 0;

  // The cached level document in the data folder.
  static std::string APP_PERSISTENT_PATH();
  // First-run progress: level 1 and challenge 1 unlocked, a zero best score per level.
  static void SetPrefs();

  // Adds coins to the stored count and announces it; the second argument is not used.
  static void AddCoins(int amount, bool showToast = false);
  // Pay the price of 5 moves, 15 seconds or a skip when the stored coins cover it; true when paid.
  static bool GETMOVES();
  static bool GETTIME();
  static bool GETSKIPLEVEL();
  // The stored coins.
  static int SHOWCOINS();

  // The stored in-level booster counts; the first counts are stored when there are none.
  static std::vector<int> getBoosterArray();
  static void saveBoosterArray(const std::vector<int>& arr);

  // Stored count of pre-level booster n when it is picked for this level and above 0; else 0.
  static int GET_BOOSTER1_SELECTED();
  static int GET_BOOSTER2_SELECTED();
  static int GET_BOOSTER3_SELECTED();
  static int GET_BOOSTER1_SAVED();
  static int GET_BOOSTER2_SAVED();
  static int GET_BOOSTER3_SAVED();
  // One fewer of pre-level booster n, never below 0.
  static void DEDUCT_A_BOOSTER1();
  static void DEDUCT_A_BOOSTER2();
  static void DEDUCT_A_BOOSTER3();

  static void resetStatics();

 private:
  static bool pay(int price);
  static int selectedCount(const std::string& key, int selected);
  static void deductOne(const std::string& key);
};
