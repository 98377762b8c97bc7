#include "social/PlayFabHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

PlayFabHandler* PlayFabHandler::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<PlayFabHandler>(true);
  return instance_.get();
}

void PlayFabHandler::awake() {
  if (!instance_) instance_ = this;
}

void PlayFabHandler::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void PlayFabHandler::SetPlayerData(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  if (keys.size() != values.size())
    engine::log::warning("PlayFabHandler: " + std::to_string(keys.size()) + " keys for " +
                         std::to_string(values.size()) + " values; the unpaired ones are dropped");
  Pairs batch;
  const size_t n = std::min(keys.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    playerData[keys[i]] = values[i];
    batch[keys[i]] = values[i];
  }
  if (!playFabId.empty() && !batch.empty()) sentBatches.push_back(std::move(batch));
}

std::string PlayFabHandler::playerValue(const std::string& key) const {
  const auto it = playerData.find(key);
  return it == playerData.end() ? std::string() : it->second;
}

void PlayFabHandler::resetStatics() { instance_ = nullptr; }
