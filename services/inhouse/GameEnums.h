/*
 * Holds the key texts that code such as GameConfigs2015::start passes to PlayerPrefs. The text,
 * not the constant's name, decides which saved value is found, so changing one would leave
 * players' existing values behind under the old key.
 */
#pragma once
// Preference key names of the maker's library, and its sale-offer record.
#include <string>
#include <vector>

struct GameEnums {
  static inline const std::string Distance = "Distanceata";
  static inline const std::string Coins = "CoinsEarned";
  static inline const std::string Hats = "hats";
  static inline const std::string Fruits = "fruits";
  static inline const std::string Balls = "balls";
  static inline const std::string Umbrells = "umbrellas";
  static inline const std::string Trophies = "Trophies";
  static inline const std::string Dice = "Dice";
  static inline const std::string collectableStars = "Stars";
  static inline const std::string MysteryBoxes = "MysteryBoxes";
  static inline const std::string Char2Unlocked = "char2data";
  static inline const std::string Char3Unlocked = "char3data";
  static inline const std::string canShowHelp = "canShowHelp";
  // The stored key can look nothing like the constant: this value is found under "something", not
  // under "IsAppStart".
  static inline const std::string IsAppStart = "something";
  static inline const std::string Keys = "Keys";
  static inline const std::string TotalUnlockedChars = "totalCharsUnlocked";
  static inline const std::string charsLockStatus = "locksStatus";
  static inline const std::string missionsUnlocked = "missionsUnlocked";
  static inline const std::string missionStars = "ratings";
  static inline const std::string isMuted = "isMuted";
  // A plain character pointer, unlike the std::string keys above: == against another character
  // pointer compares addresses, not texts.
  static constexpr const char* UNLOCKED_LEVELS = "unLockedLevelsCount";
};

struct saleInappVo {
  std::string productID;
  std::string message;
  int coins = 0;
  std::vector<unsigned char> image;
};
