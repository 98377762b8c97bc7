/*
 * Runs a queue of key/value writes over a JSON array kept in the preferences. SetPlayerData adds a
 * batch and calls flush, flush sends the front batch split by permission, and the last answer ends
 * in sent, which removes the front and calls flush again, so the queue drains by itself until a
 * send fails. The array is read afresh at each step, and its front must stay the batch in flight
 * until sent has run. GetPlayerData works the other way, laying an answer into the mirror and,
 * after a social sync, raising the flag that starts the merge.
 */
#include "social/PlayFabHandler.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "social/GetPlayFabData.h"
#include "social/PlayFabInit.h"

using engine::PlayerPrefs;
using engine::platform::DataPermission;
using engine::platform::PlayerData;

namespace {

std::vector<PlayFabHandler::Pairs> readPending() {
  std::vector<PlayFabHandler::Pairs> out;
  const auto doc = nlohmann::json::parse(PlayerPrefs::getString(PlayFabHandler::pendingKey, "[]"), nullptr, false);
  // The parse runs with exceptions off, so broken text gives a discarded value, which is no array
  // and ends here too.
  if (!doc.is_array()) {
    engine::log::warning("PlayFabHandler: the waiting backend writes are unreadable; they are dropped");
    return out;
  }
  for (const auto& batch : doc) {
    if (!batch.is_object()) continue;
    PlayFabHandler::Pairs pairs;
    for (const auto& [k, v] : batch.items())
      if (v.is_string()) pairs[k] = v.get<std::string>();
    // Batches without a string value are left out. flush relies on this: an empty batch would send
    // no part, so no answer would ever clear sending_.
    if (!pairs.empty()) out.push_back(std::move(pairs));
  }
  return out;
}

void writePending(const std::vector<PlayFabHandler::Pairs>& batches) {
  // A missing key reads back as "[]", so deleting it stores the empty outbox.
  if (batches.empty()) {
    PlayerPrefs::deleteKey(PlayFabHandler::pendingKey);
  } else {
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& b : batches) doc.push_back(b);
    // The replace handler swaps invalid UTF-8 bytes for the replacement character; the default
    // handler would throw on them.
    PlayerPrefs::setString(PlayFabHandler::pendingKey, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

}  // namespace

PlayFabHandler* PlayFabHandler::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<PlayFabHandler>(true);
  return instance_.get();
}

void PlayFabHandler::awake() {
  if (!instance_) instance_ = this;
}

void PlayFabHandler::onDestroy() {
  // Only the held instance clears the pointer, so destroying a second handler leaves the first in
  // use.
  if (instance_.get() == this) instance_ = nullptr;
}

// "level12" is public, while "level" alone and "level1a" are private. The unlocked-level key needs
// its own test because the "s" after "level" is no digit.
bool PlayFabHandler::isPublicKey(const std::string& key) {
  if (key == "levelsUnlock_87") return true;
  if (key.size() <= 5 || key.compare(0, 5, "level") != 0) return false;
  return std::all_of(key.begin() + 5, key.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<PlayFabHandler::Pairs> PlayFabHandler::pendingBatches() { return readPending(); }

void PlayFabHandler::SetPlayerData(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  if (keys.size() != values.size())
    engine::log::warning("PlayFabHandler: " + std::to_string(keys.size()) + " keys for " +
                         std::to_string(values.size()) + " values; the unpaired ones are dropped");
  Pairs batch;
  const size_t n = std::min(keys.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    // A key listed twice ends with its later value, in the mirror and in the batch alike.
    playerData[keys[i]] = values[i];
    batch[keys[i]] = values[i];
  }
  if (batch.empty()) return;
  std::vector<Pairs> pending = readPending();
  if (pending.size() >= kMaxPendingBatches) {
    // With 64 batches waiting, the newest is never the front one, so a batch on its way is not
    // changed before its answer. A key already in the newest batch takes the new value.
    for (auto& [k, v] : batch) pending.back()[k] = v;
  } else {
    pending.push_back(std::move(batch));
  }
  writePending(pending);
  flush();
}

void PlayFabHandler::flush() {
  // While a batch is on its way the call does nothing; sent calls flush again once the batch was
  // taken.
  if (sending_ || playFabId.empty()) return;
  std::vector<Pairs> pending = readPending();
  if (pending.empty()) return;
  const Pairs batch = pending.front();
  // Each attempt is recorded, so a batch sent again after a failure appears here again.
  sentBatches.push_back(batch);
  PlayFabInit* init = PlayFabInit::Instance();
  if (!init) {
    // No backend to talk to: the batch counts as handed over.
    pending.erase(pending.begin());
    writePending(pending);
    // Each nested call finds one batch fewer, so this ends when the outbox is empty.
    flush();
    return;
  }
  PlayerData open, personal;
  for (const auto& [k, v] : batch) (isPublicKey(k) ? open : personal)[k] = v;
  // Raised before the calls below, so that an answer arriving during one of them could not be
  // followed by a late set that blocks the queue.
  sending_ = true;
  // Both parts must be taken before the batch leaves the outbox; resending a part is harmless.
  auto left = std::make_shared<int>(static_cast<int>(!open.empty()) + static_cast<int>(!personal.empty()));
  auto failed = std::make_shared<bool>(false);
  engine::Ref<PlayFabHandler> self(this);
  // Both parts get a copy of this callback, and the shared pointers make the copies count
  // together. With two parts the first answer takes the count from 2 to 1 and the second to 0,
  // which reports the batch. One failed part fails the whole batch.
  auto answer = [self, left, failed](const std::string& error, const engine::platform::BackendClient::Nothing&) {
    if (!error.empty()) {
      engine::log::warning("Set player data error " + error);
      *failed = true;
    }
    if (--*left > 0) return;
    if (PlayFabHandler* me = self.get()) me->sent(!*failed);
  };
  if (!open.empty()) init->client().updateUserData(open, DataPermission::Public, answer);
  if (!personal.empty()) init->client().updateUserData(personal, DataPermission::Private, answer);
}

void PlayFabHandler::sent(bool ok) {
  sending_ = false;
  if (!ok) return;  // kept for the next sign-in or write
  // Read again because writes may have joined the outbox since the send. They join at the back, so
  // the front is still the batch just taken.
  std::vector<Pairs> pending = readPending();
  if (!pending.empty()) pending.erase(pending.begin());
  writePending(pending);
  engine::log::info("Set player data: sent");
  flush();
}

void PlayFabHandler::GetPlayerData(const std::vector<std::string>& keys, const std::string& playFabID) {
  PlayFabInit* init = PlayFabInit::Instance();
  if (playFabId.empty() || !init) {
    engine::log::info("Get player data: not signed in; nothing asked");
    return;
  }
  // The own account can be named by its id or by an empty string; the client gets the empty string
  // for both.
  const bool own = playFabID.empty() || playFabID == playFabId;
  const bool full = keys.empty();
  engine::Ref<PlayFabHandler> self(this);
  ++reads_;
  init->client().getUserData(own ? std::string() : playFabID, keys,
                             [self, own, full](const std::string& error, const PlayerData& data) {
                               PlayFabHandler* me = self.get();
                               if (!me) return;
                               // Lowered before the error check, so a failed read does not leave
                               // busy() true.
                               --me->reads_;
                               if (!error.empty()) {
                                 engine::log::warning("Got player data error " + error);
                                 return;
                               }
                               engine::log::info("Got player data " + std::to_string(data.size()));
                               if (!own) return;  // another account's values never enter the own mirror
                               if (full) {
                                 // The mirror becomes the account's data, with the writes not yet taken on top.
                                 me->playerData = Pairs(data.begin(), data.end());
                                 // Batches are laid on oldest first, so a key waiting in two of
                                 // them ends with the newer value.
                                 for (const auto& batch : readPending())
                                   for (const auto& [k, v] : batch) me->playerData[k] = v;
                               } else {
                                 for (const auto& [k, v] : data) me->playerData[k] = v;
                               }
                               PlayFabInit* init = PlayFabInit::Instance();
                               if (init && !me->playFabId.empty() && init->IsGettingSyncData) {
                                 // Cleared as the merge is started, so that a later read does not
                                 // start it again for the same sync.
                                 init->IsGettingSyncData = false;
                                 if (GetPlayFabData* merge = GetPlayFabData::Instance()) merge->GotDataWithFB = true;
                               }
                             });
}

std::string PlayFabHandler::playerValue(const std::string& key) const {
  const auto it = playerData.find(key);
  return it == playerData.end() ? std::string() : it->second;
}

void PlayFabHandler::resetStatics() { instance_ = nullptr; }
