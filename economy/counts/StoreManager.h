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
  static inline const std::string levelstarsStr = "levelstarsdata_87";
  static inline const std::string DAILY_BEST_SCORE = "DailyHighScore";
  static inline const std::string KEY_COINS = "GAMEKEY4COINS";
  // Present once the first coin read of an installation stored its 0 coins.
  static inline const std::string FIRST_RUN_MARKER = "Mellowmere";
  static inline const std::string FBLOGIN_FIRSTTIME = "FBLoginForFirstTime";
  static inline const std::string GOT_REWARD_PREF = "GotDownloadReward";
  static inline const std::string PURCHASE_UNLIMITEDLIVES = "unlimitedlives";
  static constexpr int DOWNLOAD_REWARD = 100;
  // The eight in-level booster counts, one packed int array.
  static inline const std::string inboosterkey = "BOOSTERSFROSTWICK";
  static inline const std::string BOOSTER_KEY1 = "myBoosterKey1";
  static inline const std::string BOOSTER_KEY2 = "myBoosterKey2";
  static inline const std::string BOOSTER_KEY3 = "myBoosterKey3";
  static inline const std::vector<std::string> BoostersKeys{BOOSTER_KEY1, BOOSTER_KEY2, BOOSTER_KEY3};
  // The largest stored count of a pre-level booster, their prices, and the unlocked level that offers each.
  static constexpr int MAX_BOOSTERS = 3;
  static inline const std::vector<int> BoostersAmt{25, 25, 25};
  static inline const std::vector<int> SelectBoostersUnlockLevels{4, 11, 12};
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
  // Prices of a pack of three of each in-level booster.
  static constexpr int lolypop_amt = 50;
  static constexpr int magicball_amt = 125;
  static constexpr int row_amt = 50;
  static constexpr int column_amt = 75;
  static constexpr int chocopluspwr_amt = 125;
  static constexpr int freeswitch_amt = 75;
  static constexpr int chocogrid_amt = 100;
  static constexpr int colorchanger_amt = 100;

  // The strip's five boosters in unlock order: the unlocked level above which each is usable, its unlock
  // marker, its pack price, and its name and description (replaced by the language table's texts under
  // gmboo1..5 and gmboodesc1..5 when a booster popup opens).
  static constexpr int LOLIPOP_UNLOCK_LVL = 0;
  static constexpr int CHACOPLUS_UNLOCK_LVL = 5;
  static constexpr int GRID_UNLOCK_LVL = 8;
  static constexpr int MAGIC_UNLOCK_LVL = 10;
  static constexpr int SWAP_UNLOCK_LVL = 13;
  static inline const std::vector<int> BoosterUnlockLevels{0, 5, 8, 10, 13};
  static inline const std::vector<std::string> BoosterUnlockStrings{
      "IsLolipopUnlocked", "IsChacoplusUnlocked", "IsGridUnlocked", "IsMagicUnlocked", "IsSwapUnlocked"};
  static inline const std::vector<int> BoosterPurchaseAmounts{50, 125, 100, 125, 75};
  // The built-in names and texts; the language table writes its own over the copies in play.
  static inline const std::vector<std::string> kBoosterNames{"Swizzle Stick", "Caramel Splash", "Sweet Blast",
                                                             "Crumble Cake", "Minty Mitts"};
  static inline const std::vector<std::string> kBoosterDescriptions{
      "Removes one cake from the board.", "Clears a row and a column\nfull of cakes.",
      "Explodes to clear cakes\nnearby.", "Removes all cakes of the\nsame color from the board.",
      "Helps to make one free swap."};
  static inline std::vector<std::string> BoosterNames = kBoosterNames;
  static inline std::vector<std::string> BoosterDescriptions = kBoosterDescriptions;

  // Prices in coins: 5 more moves, 15 more seconds, skipping the level.
  static constexpr int moves_amt = 25;
  static constexpr int time_amt = 25;
  static constexpr int skiplevel_amt = 300;
  // The push tag that carries the player's coins.
  static inline const std::string COINS_TAG = "COINS";

  // Coins last read or written; reloaded by every coin operation.
  static inline int coins = 0;
  // The current number of lives (0 to 5), kept by the lives clock.
  static inline int NoOfLives = 0;
  // The player picked pre-level booster 1, 2 or 3 for the next level (1) or not (0). Not stored.
  static inline int isBooster1_selected = 0;
  static inline int isBooster2_selected = 0;
  static inline int isBooster3_selected = 0;

  // The cached level document, the downloaded language document and a friend's picture in the data folder.
  static std::string APP_PERSISTENT_PATH();
  static std::string APP_PERSISTENT_PATH_LANG();
  static std::string PROFILEPIC_PERSISTENT_PATH();
  // First coin read of an installation: 0 coins and the marker are stored.
  static void initKEYS();
  // First-run progress: level 1 and challenge 1 unlocked, a zero best score per level.
  static void SetPrefs();

  // Coin writes are on disk when they return and announce the new count (relay and the "COINS" push tag).
  // A count is kept within 0 .. the largest int: it never goes below zero and never wraps.
  // Adds coins to the stored count; the second argument is not used.
  static void AddCoins(int amount, bool showToast = false);
  // Stores a count the caller worked out.
  static void SaveCoins(int _coins);
  // Takes the price when the stored coins cover it; true when paid. The tag is sent either way.
  static bool CHECK_COINS_AND_DEDUCT(int deductCoins);
  // Pay the price of 5 moves, 15 seconds, a skip or a pack of three of an in-level booster.
  static bool GETMOVES();
  static bool GETTIME();
  static bool GETSKIPLEVEL();
  static bool GET_LOLYPOP();
  static bool GET_MAGICALBALL();
  static bool GETROWCLEAR_BOOSTER();
  static bool GETCOLUMNCLEAR_BOOSTER();
  static bool GET_CHOCOPLUSPOWER();
  static bool GET_FREESWITCH();
  static bool GET_CHOCOGRID();
  static bool GET_COLORCHANGER();
  // The stored coins (the first read of an installation stores the first-run marker).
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
  // Stores a count of pre-level booster n below 4; a larger one is refused with a log line.
  static void SET_BOOSTER1(int num);
  static void SET_BOOSTER2(int num);
  static void SET_BOOSTER3(int num);
  // Stores num kept within 0..3 under pre-level booster key boosterIndex (0..2).
  static void SetBoosters(int num, int boosterIndex);
  // One fewer of pre-level booster n, never below 0.
  static void DEDUCT_A_BOOSTER1();
  static void DEDUCT_A_BOOSTER2();
  static void DEDUCT_A_BOOSTER3();

  void awake() override { initKEYS(); }

  static void resetStatics();

 private:
  static void storeCoins(long long count);
  static void setBooster(const std::string& key, int num);
  static int selectedCount(const std::string& key, int selected);
  static void deductOne(const std::string& key);
};
