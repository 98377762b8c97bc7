#pragma once
// The backend player data: a local mirror of the player's key/value pairs, and the pairs that go to the
// backend once a backend player id is known. This build has no backend connection: with an id the pairs
// are queued as sent batches, without one only the mirror changes.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayFabHandler : public engine::Component {
 public:
  using Pairs = std::map<std::string, std::string>;

  // The scene's handler, found on first use and kept; null when there is none.
  static PlayFabHandler* Instance();

  // The backend player id; empty until logged in.
  std::string playFabId;
  // The local player-data mirror.
  Pairs playerData;
  // The batches handed to the backend as public player data, oldest first.
  std::vector<Pairs> sentBatches;

  // Copies the pairs (keys[i] with values[i]) into the mirror and, with a player id, sends them. Keys
  // without a value are dropped with a warning.
  void SetPlayerData(const std::vector<std::string>& keys, const std::vector<std::string>& values);
  // The mirrored value of a key, or "".
  std::string playerValue(const std::string& key) const;

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  static inline engine::Ref<PlayFabHandler> instance_;
};
