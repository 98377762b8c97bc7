/*
 * Fetches one friend's data for PlayFabInit's chains and writes it into that friend's entry. A
 * caller sets CurrentRequest and CurrentIndex before GetPlayerData, which notes both at sending
 * time. The answer is accepted only while both still match; a level or score answer is stored and
 * then moves its chain on.
 */
#include "social/GetPlayFabFriendData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "social/PlayFabInit.h"

GetPlayFabFriendData* GetPlayFabFriendData::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<GetPlayFabFriendData>(true);
  // Without a PlayFabInit to hold the component the result stays null, and the next call searches
  // again.
  if (!instance_)
    if (PlayFabInit* init = PlayFabInit::Instance()) instance_ = init->gameObject()->addComponent<GetPlayFabFriendData>();
  return instance_.get();
}

void GetPlayFabFriendData::awake() {
  if (!instance_) instance_ = this;
}

void GetPlayFabFriendData::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void GetPlayFabFriendData::resetStatics() { instance_ = nullptr; }

bool GetPlayFabFriendData::IsBrokenIndex() {
  PlayFabInit* init = PlayFabInit::Instance();
  if (!init || !init->PlayerFBFriends) return true;
  return init->CurrentIndex < 0 || init->CurrentIndex >= static_cast<int>(init->PlayerFBFriends->size());
}

void GetPlayFabFriendData::GetPlayerData(const std::vector<std::string>& keys, const std::string& PlayFabID) {
  PlayFabInit* init = PlayFabInit::Instance();
  if (!init) return;
  // The answer may arrive after this component is destroyed; the reference then gives null and the
  // answer is ignored.
  engine::Ref<GetPlayFabFriendData> self(this);
  const DataStatus kind = CurrentRequest;
  const int index = init->CurrentIndex;
  init->client().getUserData(PlayFabID, keys,
                             [self, kind, index](const std::string& error, const engine::platform::PlayerData& data) {
                               if (GetPlayFabFriendData* me = self.get()) me->answered(kind, index, error, data);
                             });
}

void GetPlayFabFriendData::answered(DataStatus kind, int index, const std::string& error,
                                    const engine::platform::PlayerData& data) {
  PlayFabInit* init = PlayFabInit::Instance();
  if (!init) return;
  // An answer of a chain that was reset or restarted meanwhile belongs to no one.
  if (IsBrokenIndex() || index != init->CurrentIndex || kind != CurrentRequest) {
    ++droppedAnswers;
    return;
  }
  if (!error.empty()) {
    engine::log::info("Got player data error " + error);
    // Index -1 stops the chain and makes IsBrokenIndex true, so answers still on their way are
    // dropped.
    init->CurrentIndex = -1;
    // The flag would otherwise stay set for the run and keep every friends board away.
    if (kind == DataStatus::LEVELS_UNLOCKED) init->isGettingFriendsData = false;
    return;
  }
  // The checks above proved that index equals CurrentIndex and lies inside the list, so this
  // access needs no further test.
  PlayFabFBFriend& f = (*init->PlayerFBFriends)[static_cast<size_t>(index)];
  auto number = [&data](const std::string& key, int fallback) {
    auto it = data.find(key);
    if (it == data.end()) return fallback;
    try {
      size_t used = 0;
      const int v = std::stoi(it->second, &used);
      // stoi accepts "12abc" as 12; comparing the used length turns it into the fallback. Text it
      // cannot read or that overflows throws and ends there too.
      return used == it->second.size() ? v : fallback;
    } catch (...) {
      return fallback;
    }
  };
  switch (kind) {
    case DataStatus::LEVELS_UNLOCKED:
      // A friend without a stored level counts as level 1. The value is written before the chain
      // step is called.
      f.LevelsFinished = number("levelsUnlock_87", 1);
      init->GetFinishedLevels();
      break;
    case DataStatus::LEVEL_SCORE:
      // A missing score becomes 0, replacing the value kept from an earlier level.
      f.LevelScore = number(PlayFabInit::levelScoreKey(), 0);
      init->GetLevelScore();
      break;
    case DataStatus::PUSH_ID:
      // A missing key leaves the old PushID, and no chain step follows this kind.
      if (auto it = data.find("pnid"); it != data.end()) f.PushID = it->second;
      break;
  }
}
