#pragma once
// The backend sign-in: a custom id bound to the device, the link of the player's social account to that
// backend account, and the social login when the link is refused (the social identity already has an
// account). It owns the backend client for the run: the HTTP client when `backendAddress` is set, the
// local stand-in otherwise (settings, read from MATCH3_BACKEND_URL and MATCH3_BACKEND_TITLE when made by
// ensure). The sign-in object lives for the whole run and also carries the handler and the merge.
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/BackendClient.h"
#include "social/FriendRecords.h"
#include "social/PlayFabHandler.h"

class FriendsList;

class PlayFabInit : public engine::Component {
 public:
  static inline const std::string customIdKey = "playfabuserid";

  // The run's sign-in component: found by type on first use and kept; null when there is none.
  static PlayFabInit* Instance();
  // Makes the persistent "PlayFab" object (sign-in, handler, merge) once a run, settings from the environment.
  static PlayFabInit* ensure();

  // Settings: the title id naming the game on the backend, and the server's base address (empty: offline).
  std::string playFabTitleId;
  std::string backendAddress;

  // The ticket of the custom-id login; nothing else reads it.
  std::string SessionTicket;
  // Set while a full read of the own data after a social link or login is on its way; its answer starts the merge.
  bool IsGettingSyncData = false;

  // The backend account id signed in as (empty until a login succeeded) and the local mirror of its
  // data; both kept by the handler.
  std::string PlayfabID() const;
  PlayFabHandler::Pairs& LocalPlayerData();

  // The custom id: "T" and the first 14 characters of the analytics client id, made once and kept.
  static std::string GetCustomerID();
  // Signs in with the custom id, making the account when there is none.
  void Login();
  // Links the social account of the current access token to the signed-in account.
  void LinkWithFacebook();
  // The social login, the fallback of a refused link.
  void LoginWithFacebook();
  void SaveMailID(const std::string& mailId);

  engine::platform::BackendClient& client();
  // Replaces the backend client (tests).
  void setClient(std::unique_ptr<engine::platform::BackendClient> client);

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void resetStatics();

  // Friends' progress: the backend friends (none until the first answer), read one at a time.
  std::optional<std::vector<PlayFabFBFriend>> PlayerFBFriends;
  int TotalFriendsCount = 0;
  int CurrentIndex = -1;
  engine::Ref<FriendsList> FriendsListInstance;
  // Set until an unlocked-levels chain finished; the score chain refuses to run while it is.
  bool isGettingFriendsData = true;
  bool ShouldForceHide = false;
  // The friends list, then the unlocked-levels chain.
  void GetFacebookFriends();
  void GetFinishedLevels();
  void GetLevelScore();
  void ShowFriendsOnConnect();
  // What a level popup does to show its friends board: clears the board, shows its loading text when
  // logged in and starts the score chain.
  void showScoresOn(FriendsList* board);
  // "level<n>" of the current level.
  static std::string levelScoreKey();
  // The friend the chain waits for; null when none.
  PlayFabFBFriend* currentFriend();

 private:
  PlayFabHandler* handler();
  void signedInAs(const std::string& playFabId);
  // After a social link or login: read everything, merge, then the friends list.
  void syncAll();
  std::unique_ptr<engine::platform::BackendClient> client_;
  static inline engine::Ref<PlayFabInit> instance_;
};
