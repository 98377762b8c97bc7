/*
 * Keeps coins, boosters and first-run progress in PlayerPrefs, which holds the real values; the
 * static coins is a copy that AddCoins and pay refresh before using it. Purchases go through pay,
 * which reads, compares, deducts and announces in that order. Booster picks live in memory, while
 * the booster counts they refer to are stored.
 */
#include "economy/StoreManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level_map/LevelsController.h"
#include "shell/ListenerClass.h"
#include "shell/ZorbEvents.h"
#include "social/PushTags.h"

using engine::PlayerPrefs;

std::string StoreManager::APP_PERSISTENT_PATH() {
  return (engine::Application::persistentDataPath() / "chocodata.xml").string();
}

void StoreManager::SetPrefs() {
  if (!PlayerPrefs::hasKey(levelsUnlockedStr)) PlayerPrefs::setInt(levelsUnlockedStr, 1);
  if (!PlayerPrefs::hasKey(levelsUnlockedDaillyChallenge)) PlayerPrefs::setInt(levelsUnlockedDaillyChallenge, 1);
  // The array's length is fixed by TotalLevels at the first run, so that must be set beforehand. A
  // negative total becomes an empty array, since a negative vector size would throw.
  if (!PlayerPrefs::hasKey(BEST_SCORES))
    engine::ArrayPrefs::setIntArray(BEST_SCORES, std::vector<int>(std::max(0, LevelsController::TotalLevels), 0));
}

void StoreManager::AddCoins(int amount, bool) {
  coins = PlayerPrefs::getInt(KEY_COINS, 0) + amount;
  // Stored before the event goes out, so a listener that calls SHOWCOINS reads the new count.
  PlayerPrefs::setInt(KEY_COINS, coins);
  ListenerClass::sendEventTypeOf(ZorbEvents::COINS_UPDATED);
  PushTags::SendTag(COINS_TAG, std::to_string(coins));
}

bool StoreManager::pay(int price) {
  // Read again: another screen may have changed the coins since the last look.
  coins = PlayerPrefs::getInt(KEY_COINS, 0);
  // A count equal to the price is enough: 25 coins pay 25 and leave 0, while 24 leave the count
  // unchanged and return false.
  const bool paid = coins >= price;
  if (paid) {
    coins -= price;
    PlayerPrefs::setInt(KEY_COINS, coins);
    // Saved before the announcement, so listeners run after the deduction has been written.
    PlayerPrefs::save();
    ListenerClass::sendEventTypeOf(ZorbEvents::COINS_UPDATED);
  }
  PushTags::SendTag(COINS_TAG, std::to_string(coins));
  return paid;
}

// These take the coins and report success; granting the moves, time or skip is left to the caller.
bool StoreManager::GETMOVES() { return pay(moves_amt); }
bool StoreManager::GETTIME() { return pay(time_amt); }
bool StoreManager::GETSKIPLEVEL() { return pay(skiplevel_amt); }
int StoreManager::SHOWCOINS() { return PlayerPrefs::getInt(KEY_COINS, 0); }

std::vector<int> StoreManager::getBoosterArray() {
  if (!PlayerPrefs::hasKey(inboosterkey)) {
    // Storing the defaults makes the key exist, so later calls read the player's own counts.
    saveBoosterArray(firstBoosterCounts);
    return firstBoosterCounts;
  }
  std::vector<int> counts = engine::ArrayPrefs::getIntArray(inboosterkey);
  // An unreadable value counts as absent; the board indexes all eight.
  if (counts.size() < firstBoosterCounts.size()) counts.resize(firstBoosterCounts.size(), 0);
  return counts;
}

void StoreManager::saveBoosterArray(const std::vector<int>& arr) { engine::ArrayPrefs::setIntArray(inboosterkey, arr); }

// Only a flag of exactly 1 counts as picked: with 2 held, a flag of 1 gives 2 and a flag of 0
// gives 0.
int StoreManager::selectedCount(const std::string& key, int selected) {
  const int held = PlayerPrefs::getInt(key, 0);
  return selected == 1 && held > 0 ? held : 0;
}

// Ignores the pick flags, so the caller decides whether the booster was used.
void StoreManager::deductOne(const std::string& key) {
  const int held = PlayerPrefs::getInt(key, 0);
  if (held > 0) PlayerPrefs::setInt(key, held - 1);
}

int StoreManager::GET_BOOSTER1_SELECTED() { return selectedCount(BOOSTER_KEY1, isBooster1_selected); }
int StoreManager::GET_BOOSTER2_SELECTED() { return selectedCount(BOOSTER_KEY2, isBooster2_selected); }
int StoreManager::GET_BOOSTER3_SELECTED() { return selectedCount(BOOSTER_KEY3, isBooster3_selected); }
int StoreManager::GET_BOOSTER1_SAVED() { return PlayerPrefs::getInt(BOOSTER_KEY1, 0); }
int StoreManager::GET_BOOSTER2_SAVED() { return PlayerPrefs::getInt(BOOSTER_KEY2, 0); }
int StoreManager::GET_BOOSTER3_SAVED() { return PlayerPrefs::getInt(BOOSTER_KEY3, 0); }
void StoreManager::DEDUCT_A_BOOSTER1() { deductOne(BOOSTER_KEY1); }
void StoreManager::DEDUCT_A_BOOSTER2() { deductOne(BOOSTER_KEY2); }
void StoreManager::DEDUCT_A_BOOSTER3() { deductOne(BOOSTER_KEY3); }

// Resets memory only; the stored coins and booster counts stay.
void StoreManager::resetStatics() {
  coins = 0;
  isBooster1_selected = 0;
  isBooster2_selected = 0;
  isBooster3_selected = 0;
  // The tags are only ever written here.
  PushTags::resetStatics();
}
