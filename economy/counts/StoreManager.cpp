/*
 * Manages coins, booster counts and first-run values on top of PlayerPrefs, with the static coins
 * as a working copy. AddCoins, SaveCoins and a successful CHECK_COINS_AND_DEDUCT all end in
 * storeCoins, which limits, stores and then announces the count. Listeners such as the store popup
 * answer by calling SHOWCOINS, which reads the preference again, so storing has to come before
 * announcing. Pre-level boosters have one key each, while in-level boosters share one array.
 */
#include "economy/counts/StoreManager.h"

#include "services/inhouse/GameConfigs2015.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Application.h"
#include "shell/services/GameFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/ZorbEvents.h"
#include "social/services/PushTags.h"

using engine::PlayerPrefs;

std::string StoreManager::APP_PERSISTENT_PATH() {
  return (engine::Application::persistentDataPath() / "chocodata.xml").string();
}

std::string StoreManager::APP_PERSISTENT_PATH_LANG() {
  return (engine::Application::persistentDataPath() / "languageDoc.xml").string();
}

std::string StoreManager::PROFILEPIC_PERSISTENT_PATH() {
  return (engine::Application::persistentDataPath() / "friendImage.jpg").string();
}

void StoreManager::SetPrefs() {
  if (!PlayerPrefs::hasKey(levelsUnlockedStr)) PlayerPrefs::setInt(levelsUnlockedStr, 1);
  if (!PlayerPrefs::hasKey(levelsUnlockedDaillyChallenge)) PlayerPrefs::setInt(levelsUnlockedDaillyChallenge, 1);
  // Written once, with one zero per level, so TotalLevels must be known by then; max keeps a
  // negative total from becoming an invalid vector size.
  if (!PlayerPrefs::hasKey(BEST_SCORES))
    engine::ArrayPrefs::setIntArray(BEST_SCORES, std::vector<int>(std::max(0, GameFlags::TotalLevels), 0));
}

// Every coin change goes through here: kept within 0 .. INT_MAX, then announced to the relay and the push
// service. It reaches the disk with the frame's other changes (what the coins paid for, the marker of a
// reward), never before them.
void StoreManager::storeCoins(long long count) {
  // Limited while still a long long, because narrowing first could wrap: 2147483600 + 50 is stored
  // as 2147483647, and a negative result as 0.
  coins = static_cast<int>(std::clamp<long long>(count, 0, std::numeric_limits<int>::max()));
  PlayerPrefs::setInt(KEY_COINS, coins);
  ListenerClass::sendEventTypeOf(ZorbEvents::COINS_UPDATED);
  // Every coin count on screen (the store, the maps' coin boxes) follows the change.
  GameConfigs2015::CoinsUpdateEvent.raise();
  // Uses coins after the listeners have run, so if one of them changed the count again, the tag
  // carries the latest value.
  PushTags::SendTag(COINS_TAG, std::to_string(coins));
}

void StoreManager::AddCoins(int amount, bool) {
  // Widened before the addition, so the sum itself cannot overflow and storeCoins sees the true
  // total.
  storeCoins(static_cast<long long>(PlayerPrefs::getInt(KEY_COINS, 0)) + amount);
  // Logged for each call, whatever the coins were for, so the store's video reward is counted too;
  // on level 12 the label is "L12".
  engine::platform::WebAnalytics::logEvent("Paid", "L" + std::to_string(GameFlags::currentLevel));
}

// Replaces the stored count instead of adding to it, so the caller must work from a fresh read or
// it overwrites a change made in between.
void StoreManager::SaveCoins(int _coins) { storeCoins(_coins); }

bool StoreManager::CHECK_COINS_AND_DEDUCT(int deductCoins) {
  // Read again: another screen may have changed the coins since the last look.
  coins = PlayerPrefs::getInt(KEY_COINS, coins);
  // A negative price is refused because subtracting it would add coins; a price of 0 succeeds.
  // With 130 coins a price of 125 leaves 5, and with 120 it fails and the count stays.
  const bool paid = deductCoins >= 0 && coins >= deductCoins;
  // storeCoins already sends the tag, so only the refusal sends it here, which gives one tag
  // either way.
  if (paid)
    storeCoins(static_cast<long long>(coins) - deductCoins);
  else
    PushTags::SendTag(COINS_TAG, std::to_string(coins));
  return paid;
}

// Each of these only takes its price; the caller must hand over the item, and only when the result
// is true.
bool StoreManager::GETMOVES() { return CHECK_COINS_AND_DEDUCT(moves_amt); }
bool StoreManager::GETTIME() { return CHECK_COINS_AND_DEDUCT(time_amt); }
bool StoreManager::GETSKIPLEVEL() { return CHECK_COINS_AND_DEDUCT(skiplevel_amt); }
bool StoreManager::GET_LOLYPOP() { return CHECK_COINS_AND_DEDUCT(lolypop_amt); }
bool StoreManager::GET_MAGICALBALL() { return CHECK_COINS_AND_DEDUCT(magicball_amt); }
bool StoreManager::GETROWCLEAR_BOOSTER() { return CHECK_COINS_AND_DEDUCT(row_amt); }
bool StoreManager::GETCOLUMNCLEAR_BOOSTER() { return CHECK_COINS_AND_DEDUCT(column_amt); }
bool StoreManager::GET_CHOCOPLUSPOWER() { return CHECK_COINS_AND_DEDUCT(chocopluspwr_amt); }
bool StoreManager::GET_FREESWITCH() { return CHECK_COINS_AND_DEDUCT(freeswitch_amt); }
bool StoreManager::GET_CHOCOGRID() { return CHECK_COINS_AND_DEDUCT(chocogrid_amt); }
bool StoreManager::GET_COLORCHANGER() { return CHECK_COINS_AND_DEDUCT(colorchanger_amt); }

// Runs from both awake and SHOWCOINS, so whichever comes first sets up the installation. Only the
// marker's presence is tested, not its text.
void StoreManager::initKEYS() {
  if (PlayerPrefs::hasKey(FIRST_RUN_MARKER)) return;
  // A count already there (kept from before the marker existed) is the player's: never zeroed.
  if (!PlayerPrefs::hasKey(KEY_COINS)) PlayerPrefs::setInt(KEY_COINS, 0);
  PlayerPrefs::setString(FIRST_RUN_MARKER, "datasaved");
}

// More than a read: it may write the first-run values, and it refreshes coins.
int StoreManager::SHOWCOINS() {
  initKEYS();
  coins = PlayerPrefs::getInt(KEY_COINS, 0);
  return coins;
}

std::vector<int> StoreManager::getBoosterArray() {
  if (!PlayerPrefs::hasKey(inboosterkey)) {
    // Stored at once, so the starting boosters are handed out a single time and later reads find
    // the key.
    saveBoosterArray(firstBoosterCounts);
    return firstBoosterCounts;
  }
  std::vector<int> counts = engine::ArrayPrefs::getIntArray(inboosterkey);
  // An unreadable value counts as absent; the board indexes all eight.
  if (counts.size() < firstBoosterCounts.size()) counts.resize(firstBoosterCounts.size(), 0);
  return counts;
}

// The length is not checked here; a shorter array is filled up with zeros by the next
// getBoosterArray.
void StoreManager::saveBoosterArray(const std::vector<int>& arr) { engine::ArrayPrefs::setIntArray(inboosterkey, arr); }

// Returns the held count, not a yes or no: 3 held and picked gives 3, while unpicked or none held
// gives 0.
int StoreManager::selectedCount(const std::string& key, int selected) {
  const int held = PlayerPrefs::getInt(key, 0);
  return selected == 1 && held > 0 ? held : 0;
}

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
void StoreManager::setBooster(const std::string& key, int num) {
  // Refused rather than cut down: asking for 4 leaves the earlier count in place.
  if (num > MAX_BOOSTERS) {
    engine::log::info("MAX 3 BOOSTERS POSSIBLE TO SET");
    return;
  }
  PlayerPrefs::setInt(key, num);
}

void StoreManager::SET_BOOSTER1(int num) { setBooster(BOOSTER_KEY1, num); }
void StoreManager::SET_BOOSTER2(int num) { setBooster(BOOSTER_KEY2, num); }
void StoreManager::SET_BOOSTER3(int num) { setBooster(BOOSTER_KEY3, num); }

// Unlike setBooster, this limits the number: 5 is stored as 3 and -1 as 0. Index 0 means booster
// 1, and an index outside the key list is ignored before it can be used as a subscript.
void StoreManager::SetBoosters(int num, int boosterIndex) {
  if (boosterIndex < 0 || boosterIndex >= static_cast<int>(BoostersKeys.size())) return;
  PlayerPrefs::setInt(BoostersKeys[static_cast<size_t>(boosterIndex)], std::clamp(num, 0, MAX_BOOSTERS));
}

void StoreManager::DEDUCT_A_BOOSTER1() { deductOne(BOOSTER_KEY1); }
void StoreManager::DEDUCT_A_BOOSTER2() { deductOne(BOOSTER_KEY2); }
void StoreManager::DEDUCT_A_BOOSTER3() { deductOne(BOOSTER_KEY3); }

void StoreManager::resetStatics() {
  coins = 0;
  NoOfLives = 0;
  isBooster1_selected = 0;
  isBooster2_selected = 0;
  isBooster3_selected = 0;
  // The working copies can hold translated texts, so they go back to the built-in ones. Stored
  // preferences are not touched by this reset.
  BoosterNames = kBoosterNames;
  BoosterDescriptions = kBoosterDescriptions;
  // The tags are only ever written here.
  PushTags::resetStatics();
}
