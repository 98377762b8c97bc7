#pragma once
// The backend player data: the one write path of the game's backend values, the local mirror of the
// player's key/value pairs, and reads of an account's data.
//
// Every write lands in the mirror at once and in a durable outbox (the preference "playfabpending"), so
// writes made before sign-in, or while the server cannot be reached, are sent once signed in, oldest
// first. The outbox sends one batch at a time through the sign-in component's backend client; a batch
// leaves it only when the backend took it. Values friends must read (the unlocked level and the level
// scores) are written public; everything else private. A handler without a sign-in component (screens
// tested alone) hands the batches over only as far as sentBatches.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayFabHandler : public engine::Component {
 public:
  using Pairs = std::map<std::string, std::string>;

  static inline const std::string pendingKey = "playfabpending";
  // More batches than this waiting are folded into the newest, so the outbox stays small offline.
  static constexpr size_t kMaxPendingBatches = 64;

  // The scene's handler, found on first use and kept; null when there is none.
  static PlayFabHandler* Instance();

  // The backend account id writes and own reads go to; empty until signed in.
  std::string playFabId;
  // The local player-data mirror.
  Pairs playerData;
  // The batches handed to the backend, oldest first.
  std::vector<Pairs> sentBatches;

  // Copies the pairs (keys[i] with values[i]) into the mirror and queues them for the backend. Keys
  // without a value are dropped with a warning.
  void SetPlayerData(const std::vector<std::string>& keys, const std::vector<std::string>& values);
  // Reads the listed keys (all when empty) of an account (empty: the own). Nothing is asked while not
  // signed in. A full read of the own data replaces the mirror (writes still waiting stay on top) and,
  // when the sign-in component asked for it, starts the progress merge.
  void GetPlayerData(const std::vector<std::string>& keys, const std::string& playFabID = "");
  // The mirrored value of a key, or "".
  std::string playerValue(const std::string& key) const;

  // True for the keys friends read, which are written public.
  static bool isPublicKey(const std::string& key);
  // The batches waiting in the outbox, oldest first.
  static std::vector<Pairs> pendingBatches();
  // Sends the oldest waiting batch when signed in and nothing is on its way (after sign-in, and after each
  // write).
  void flush();
  // True while a write or a read is on its way.
  bool busy() const { return sending_ || reads_ > 0; }

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void sent(bool ok);
  bool sending_ = false;
  int reads_ = 0;
  static inline engine::Ref<PlayFabHandler> instance_;
};
