#pragma once
// Reads a friend's backend data for the friends chains of PlayFabInit (one request at a time): the
// answer goes back to the chain named by CurrentRequest.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/BackendClient.h"

class GetPlayFabFriendData : public engine::Component {
 public:
  enum class DataStatus { LEVELS_UNLOCKED = 0, LEVEL_SCORE = 1, PUSH_ID = 2 };
  DataStatus CurrentRequest = DataStatus::LEVELS_UNLOCKED;

  // Found by type on first use and kept; made on the sign-in object when there is none.
  static GetPlayFabFriendData* Instance();
  // Asks the friend's account for exactly these keys.
  void GetPlayerData(const std::vector<std::string>& keys, const std::string& PlayFabID);
  // True when the chain's index points at no friend.
  static bool IsBrokenIndex();
  // Counts answers dropped because their chain had moved on (tests).
  int droppedAnswers = 0;

  void awake() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  void answered(DataStatus kind, int index, const std::string& error, const engine::platform::PlayerData& data);
  static inline engine::Ref<GetPlayFabFriendData> instance_;
};
