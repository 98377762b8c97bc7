#include "social/GSConfig.h"

#include "engine/platform/GameServices.h"
#include "engine/prefs/ArrayPrefs.h"

using engine::platform::GameServices;

namespace {

void signedInFirst() {
  if (!GameServices::isSignedIn()) GameServices::authenticate();
}
}  // namespace

void GSConfig::ShowAchievements() {
  signedInFirst();
  GameServices::showAchievements();
}

void GSConfig::ShowLeaderBoard() {
  signedInFirst();
  GameServices::showLeaderboard();
}

void GSConfig::ShowSavedGames() {
  signedInFirst();
  GameServices::showSavedGames();
}

void GSConfig::loadObjCollectList() {
  std::vector<int> stored = engine::ArrayPrefs::getIntArray(objCollectedKey);
  if (stored.empty()) {
    objCollectList.assign(kCounters, 0);
    return;
  }
  // An older, shorter array keeps its counts; the board raises entries up to the last.
  if (stored.size() < static_cast<size_t>(kCounters)) stored.resize(kCounters, 0);
  objCollectList = std::move(stored);
}

void GSConfig::storeObjCollectList() { engine::ArrayPrefs::setIntArray(objCollectedKey, objCollectList); }

void GSConfig::addObjCollected(int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= objCollectList.size()) objCollectList.resize(static_cast<size_t>(index) + 1, 0);
  ++objCollectList[static_cast<size_t>(index)];
  storeObjCollectList();
}

void GSConfig::resetStatics() { objCollectList.assign(kCounters, 0); }
