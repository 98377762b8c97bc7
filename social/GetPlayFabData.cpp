/*
 * Merges the device's progress with the backend's once GotDataWithFB is raised. Levels come first,
 * then stars, and the map is refreshed last so that it draws merged values. Both steps read what
 * PlayFabHandler holds, write the better values to the preferences and send them back through
 * SetPlayerData. Without a handler they change nothing.
 */
#include "social/GetPlayFabData.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "social/PlayFabHandler.h"

using engine::ArrayPrefs;
using engine::PlayerPrefs;

namespace {

// A backend value as a whole number; nothing for text that is not one (the backend is outside input).
// No level road is longer; a larger unlocked level from the backend is not believed.
constexpr int kMaxLevels = 100000;

std::optional<int> number(const PlayFabHandler::Pairs& mirror, const std::string& key) {
  auto it = mirror.find(key);
  if (it == mirror.end()) return std::nullopt;
  const std::string& s = it->second;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end check refuses "12x", which from_chars would read as 12. Negative, overflowing and
  // empty texts are refused too, so a result is 0 or more.
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty() || v < 0) return std::nullopt;
  return v;
}

int starDigit(char c) { return c >= '0' && c <= '3' ? c - '0' : 0; }

}  // namespace

GetPlayFabData* GetPlayFabData::Instance() {
  // Looks for an existing component and makes none, so callers must expect null.
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<GetPlayFabData>(true);
  return instance_.get();
}

void GetPlayFabData::awake() {
  if (!instance_) instance_ = this;
}

void GetPlayFabData::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void GetPlayFabData::resetStatics() { instance_ = nullptr; }

void GetPlayFabData::update() {
  if (!GotDataWithFB) return;
  // Cleared before the merge, so a flag raised while merging is kept for the next frame.
  GotDataWithFB = false;
  SetDataPlayFabToLocal();
}

void GetPlayFabData::SetDataPlayFabToLocal() {
  SetLevelsData();
  SetStarsData();
  if (engine::Engine::exists() && engine::SceneManager::activeSceneName() == "LevelSelection")
    if (LevelsController* map = LevelsController::Instance()) map->SetUpLevelsWithFB();
}

void GetPlayFabData::CheckHighScoresLength(int count) {
  std::vector<int> bests = ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  // The 0 keeps a negative count from becoming a huge size. A count of 12 with 50 levels gives 50
  // entries.
  const size_t wanted = static_cast<size_t>(std::max({count, LevelsController::TotalLevels, 0}));
  if (bests.size() >= wanted) return;  // a longer array keeps its entries
  bests.resize(wanted, 0);
  ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, bests);
}

void GetPlayFabData::SetLevelsData() {
  PlayFabHandler* handler = PlayFabHandler::Instance();
  if (!handler) return;
  const PlayFabHandler::Pairs& mirror = handler->playerData;
  const int local = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 1);
  int merged = local;
  std::optional<int> remote = number(mirror, StoreManager::levelsUnlockedStr);
  // Dropped as if it were missing, so the device's level is uploaded in its place.
  if (remote && *remote > kMaxLevels) remote.reset();
  if (remote && local < *remote) {
    // A higher level from the backend; the map needs no unlock animation for it.
    merged = LevelsController::TotalLevels > 0 ? std::min(*remote, LevelsController::TotalLevels) : *remote;
    // The cap must not take away a level the device holds: local 60, backend 80 and 50 levels give
    // 50 from the cap, then 60 here.
    merged = std::max(merged, local);
    PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, merged);
    WinningConditions::Maxlevelplayed = false;
  }
  // Uploads only when the backend lacks the level or is behind: local 12 against 9 sends 12, while
  // local 9 against 12 sends nothing if the cap allows 12.
  if (!remote || *remote < merged)
    handler->SetPlayerData({StoreManager::levelsUnlockedStr}, {std::to_string(merged)});

  // Every completed level's best score, on both sides the larger; levels below the merged unlocked level.
  const int completed = merged - 1;
  // Must run before the array is read, since the loop indexes up to completed - 1. A merged level
  // of 12 covers level1 to level11.
  CheckHighScoresLength(completed);
  std::vector<int> bests = ArrayPrefs::getIntArray(StoreManager::BEST_SCORES);
  bool raised = false;
  std::vector<std::string> keys, values;
  for (int n = 1; n <= completed; ++n) {
    const std::string key = "level" + std::to_string(n);
    int& best = bests[static_cast<size_t>(n - 1)];
    if (auto r = number(mirror, key); r && *r > best) {
      best = *r;
      raised = true;
    }
    // Each completed level is sent, raised or not. Eleven levels make one batch of ten, and the
    // last one goes out after the loop.
    keys.push_back(key);
    values.push_back(std::to_string(best));
    if (keys.size() == kBatch) {
      handler->SetPlayerData(keys, values);
      keys.clear();
      values.clear();
    }
  }
  if (raised) ArrayPrefs::setIntArray(StoreManager::BEST_SCORES, bests);
  if (!keys.empty()) handler->SetPlayerData(keys, values);
}

std::string GetPlayFabData::mergedStars(const std::string& local, const std::string& remote, size_t length) {
  std::string out(length, '0');
  for (size_t i = 0; i < length; ++i) {
    const int l = i < local.size() ? starDigit(local[i]) : 0;
    const int r = i < remote.size() ? starDigit(remote[i]) : 0;
    // Local "321" and remote "13" at length 4 give "3310": a missing place counts as 0.
    out[i] = static_cast<char>('0' + std::max(l, r));
  }
  return out;
}

void GetPlayFabData::SetStarsData() {
  PlayFabHandler* handler = PlayFabHandler::Instance();
  if (!handler) return;
  const std::string local = PlayerPrefs::getString(StoreManager::levelstarsStr, "");
  const std::string remote = handler->playerValue(StoreManager::levelstarsStr);
  // With no backend text there is nothing to merge; the device's text goes up as it is and stays
  // unchanged here.
  if (remote.empty()) {
    handler->SetPlayerData({StoreManager::levelstarsStr}, {local});
    return;
  }
  // A known level count cuts or pads the text to fit. Without one the longer text sets the length,
  // so neither side loses stars.
  const size_t length = LevelsController::TotalLevels > 0 ? static_cast<size_t>(LevelsController::TotalLevels)
                                                          : std::max(local.size(), remote.size());
  const std::string merged = mergedStars(local, remote, length);
  PlayerPrefs::setString(StoreManager::levelstarsStr, merged);
  handler->SetPlayerData({StoreManager::levelstarsStr}, {merged});
}
