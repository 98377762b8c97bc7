#include "social/services/PlayCounters.h"

#include "engine/prefs/ArrayPrefs.h"

void PlayCounters::loadObjCollectList() {
  std::vector<int> stored = engine::ArrayPrefs::getIntArray(objCollectedKey);
  if (stored.empty()) {
    objCollectList.assign(kCounters, 0);
    return;
  }
  // An older, shorter array keeps its counts; the board raises entries up to the last.
  if (stored.size() < static_cast<size_t>(kCounters)) stored.resize(kCounters, 0);
  objCollectList = std::move(stored);
  loaded_ = true;
}

void PlayCounters::storeObjCollectList() {
  // Counted before the stored counters were read this run (a run that opened a level directly): what was
  // counted adds to them, so a store never takes a counter below its value from the runs before.
  if (!loaded_) {
    const std::vector<int> stored = engine::ArrayPrefs::getIntArray(objCollectedKey);
    if (objCollectList.size() < stored.size()) objCollectList.resize(stored.size(), 0);
    for (size_t i = 0; i < stored.size(); ++i) objCollectList[i] += stored[i];
    loaded_ = true;
  }
  engine::ArrayPrefs::setIntArray(objCollectedKey, objCollectList);
}

void PlayCounters::addObjCollected(int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= objCollectList.size()) objCollectList.resize(static_cast<size_t>(index) + 1, 0);
  ++objCollectList[static_cast<size_t>(index)];
  storeObjCollectList();
}
