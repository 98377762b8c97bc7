/*
 * Carries the stored progress to the platform's game services and compares saved games by time. A
 * screen request either opens at once or leaves a flag in GameConfigs2015 and starts a sign-in.
 * SaveMyDataSavedGames and TakeSavedGame share one stored time, which decides whether a restored
 * game counts. The play counters belong to PlayCounters; start only chooses between reading the
 * stored ones and storing the current ones.
 */
#include "social/GSConfig.h"

#include <charconv>
#include <optional>

#include "economy/counts/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"

using engine::PlayerPrefs;
using engine::platform::GameServices;

namespace {

// Opens a screen when signed in; otherwise remembers it for the sign-in's answer and signs in.
void openOrSignIn(bool& flag, void (*open)()) {
  if (GameServices::isSignedIn()) {
    // A flag left from an earlier signed-out request is dropped, so it does not outlive the screen
    // it asked for.
    flag = false;
    open();
    return;
  }
  // Set before authenticate, so the request already stands if the answer comes back during the
  // call.
  flag = true;
  GameServices::authenticate();
}

struct Progress {
  int level, coins, daily;
};
// With nothing stored each value reads as 1, so a fresh device gives the text "1_1_1".
Progress progress() {
  return {PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 1), PlayerPrefs::getInt(StoreManager::KEY_COINS, 1),
          PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 1)};
}
}  // namespace

void GSConfig::ShowAchievements() { openOrSignIn(GameConfigs2015::ShowAchievementsOnSignIn, GameServices::showAchievements); }
void GSConfig::ShowLeaderBoard() { openOrSignIn(GameConfigs2015::ShowLeaderBoardsOnSignIn, GameServices::showLeaderboard); }
void GSConfig::ShowSavedGames() { openOrSignIn(GameConfigs2015::ShowSavedGamessOnSignIn, GameServices::showSavedGames); }

void GSConfig::CheckAchievments() {
  if (!gameConfigs::ForMobile) return;
  const int level = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  // The two arrays are paired by index and must keep the same length and order. Level 20 asks for
  // the entries of 5, 10 and 20, again on each call, since no grant is remembered here.
  for (size_t i = 0; i < Achievements.size(); ++i)
    if (level >= UnlockAchievementLevel[i]) GameServices::unlockAchievement(Achievements[i], true);
}

void GSConfig::PushLeaderBoardScore(int64_t score) { GameServices::submitScore(LeaderBoardID, score, ""); }

std::string GSConfig::savedGameText() {
  const Progress p = progress();
  return std::to_string(p.level) + "_" + std::to_string(p.coins) + "_" + std::to_string(p.daily);
}

std::string GSConfig::savedGameDescription() {
  const Progress p = progress();
  return std::to_string(p.level) + " Levels, " + std::to_string(p.coins) + " Coins, " + std::to_string(p.daily) +
         " DailyChallenge";
}

void GSConfig::SaveMyDataSavedGames() {
  if (!GameServices::isSignedIn()) return;
  const std::string text = savedGameText();
  GameServices::writeSavedGame(savedGameKey, std::vector<uint8_t>(text.begin(), text.end()), savedGameDescription());
  PlayerPrefs::setString(savedGameTimeKey, std::to_string(engine::platform::WallClock::now()));
}

bool GSConfig::TakeSavedGame(const std::string& name) {
  const std::optional<std::time_t> saved = GameServices::savedGameModified(name);
  if (!saved) return false;  // no time to compare: keep the device's coins
  const std::string local = PlayerPrefs::getString(savedGameTimeKey, "");
  long long localTime = 0;
  if (!local.empty()) {
    // The whole text must be a number: "170x" stops early and counts as 0, so a saved game dated
    // later than 0 is then taken.
    auto [end, ec] = std::from_chars(local.data(), local.data() + local.size(), localTime);
    if (ec != std::errc{} || end != local.data() + local.size()) localTime = 0;
  }
  // An equal time is refused: with 1000 stored, a game of 1000 fails and one of 1001 passes. With
  // no stored time there is nothing to compare and the game is taken.
  if (!local.empty() && static_cast<long long>(*saved) <= localTime) return false;
  // Offered again, the same game now compares as equal and is refused, so its coins count once.
  PlayerPrefs::setString(savedGameTimeKey, std::to_string(static_cast<long long>(*saved)));
  return true;
}

void GSConfig::authenticationSucceededEvent(const std::string&) { isSignG = true; }

void GSConfig::HandleAuthenticationFailedEvent(const std::string&) {
  engine::log::info("Sign in failed GPG");
  isSignG = false;
}


void GSConfig::start() {
  // The flag is shared by all components through PlayCounters, so a later start does not read over
  // counters raised meanwhile.
  if (loaded_) return;
  if (engine::ArrayPrefs::getIntArray(objCollectedKey).empty())
    storeObjCollectList();
  else
    loadObjCollectList();
}

void GSConfig::resetStatics() {
  objCollectList.assign(kCounters, 0);
  loaded_ = false;
  isSignG = false;
  obj = nullptr;
}
