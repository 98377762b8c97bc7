#pragma once
// The social layer: one component for the run (Instance) owning the social login, the friend lists and
// the picture cache, the app requests for lives and invites, and sharing. It talks to the social network
// only through engine::platform::SocialClient (the HTTP client when MATCH3_SOCIAL_URL is set, the
// stand-in otherwise, which never logs in on its own).
//
// The friends and requests popups are screens of their own: they plug in through the hooks below
// (openPopupHook, openRequestsListHook, closeRequestsListHook, closeFriendsListHook). Without a hook the
// call only logs once.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/SocialClient.h"
#include "social/FriendRecords.h"
#include "shell/services/GameFlags.h"

class FBMainMenu : public engine::Component {
 public:
  enum class LoadingState { WAITING_FOR_INIT = 0, WAITING_FOR_INITIAL_PLAYER_DATA = 1, DONE = 2 };

  // --- login state ---
  static inline bool& IsInternetON = GameFlags::IsInternetON;  // set false when the layer is made; nothing sets it true
  static inline bool IsFBPopupOpened = false;
  // Mirrors of the client's state, kept by the layer: whether the player is logged in, and the access
  // token the backend link and the backend's social login use (never logged or stored).
  static inline bool IsLoggedIn = false;
  // What the player reads when a friends, requests or share button finds no social network to reach.
  static constexpr const char* kNoSocialKey = "nosocial";
  static constexpr const char* kNoSocialEnglish = "Friends, requests and sharing need a social network; this edition has none.";
  static inline std::string AccessToken;
  static inline bool IsShareOnLoggedIn = false;
  static inline bool OpenPopupOnLoggedIn = false;
  static inline bool ShoouldShowScores = false;
  static inline engine::Event<bool> LoggedInEvent;
  static inline const std::vector<std::string> readPermissions{"public_profile", "email", "user_friends"};
  static inline const std::vector<std::string> publishPermissions{"publish_actions"};
  static inline const std::string firstLoginKey = "FBLoginForFirstTime";
  static constexpr int firstLoginReward = 100;

  // The social app's id (a setting of the social library), used by the smash post of the mini-game.
  static inline std::string AppId = "0";

  LoadingState loadingState = LoadingState::WAITING_FOR_INIT;
  bool ShowInvitePopup = false;

  // --- friends and profile ---
  static inline std::map<std::string, std::string> profile;
  // The raw friends of the last good "me" answer (each a JSON object); none until then.
  static inline std::optional<std::vector<nlohmann::json>> friends;
  static inline std::optional<std::vector<nlohmann::json>> invitableFriends;
  static inline std::vector<FriendsDetails> PlayingFriends;
  static inline std::vector<FriendsDetails> InvitableFriends;
  static inline std::vector<std::string> AppFriendIds;
  static inline std::vector<std::string> InvitionIds;  // selected in the all-friends tab
  static inline std::vector<std::string> AskLifeIds;   // selected in the playing-friends tab
  static inline int ActiveFriendsList = 0;
  static inline int ActiveRequestsList = 0;
  static inline std::map<std::string, std::string> PlayerNames;
  static inline const std::string meQueryString =
      "/me?fields=id,first_name,friends.limit(30).fields(first_name,id,picture.width(128).height(128)),"
      "invitable_friends.limit(30).fields(first_name,id,picture.width(128).height(128),devices)";

  // --- the picture cache: user id -> picture sprite (engine::Pictures); first writer wins ---
  static inline std::map<std::string, std::string> friendImages;
  // The placeholder picture for ids without one (a sprite name; a scene may set another).
  static inline std::string DummyTex = "dummy_user";
  // Pictures larger than this are refused (the download stops there).
  static constexpr int64_t maxPictureBytes = 1024 * 1024;
  // A request row shows this many characters of the sender's name.
  static constexpr size_t kRequestNameChars = 10;
  // The cached picture of the id, else DummyTex.
  static std::string GetProfilePic(const std::string& userId);
  // Stores a picture under the id unless one is there; false (and nothing stored) when the bytes are
  // not a picture the game takes.
  static bool cachePicture(const std::string& userId, std::span<const uint8_t> bytes);

  // The picture chain (friends' pictures one at a time).
  static inline int indexPlayingFriends = 0;
  static inline bool playerProfilePicsDone = false;
  static inline std::string UserId;
  static inline std::string ImageUrl;
  static inline std::atomic<bool> canGoForNextImage = false;
  static inline bool chainStarted = false;
  static inline bool chainEnded = false;

  // --- app requests ---
  std::string LifeObjectID = "life";
  std::string ObjectName = "Life";
  std::vector<RequestData> requestsDetails;
  std::string recentFBRequestsResult;
  static inline std::vector<std::string> RemovedRequestIDS;
  static inline std::vector<std::string> SendLifeIds, SendRequestIds, AcceptLifeIds, AcceptRequestIds;
  // The rows of the last ShowRequests, for the requests popup.
  static inline std::vector<RequestRow> SendRows, AcceptRows;

  // --- sharing ---
  std::string Description;
  std::string GAME_URL = "https://example.invalid/share/";
  std::string GAME_URL_URI = "https://example.invalid/share/";
  std::string GAME_ICON_URL;
  std::string GAME_ICON_URL_URI = "https://example.invalid/icon.png";

  // --- screen hooks, set by the popups ---
  static inline std::function<void(bool opening)> openPopupHook;
  static inline std::function<void()> openRequestsListHook;
  static inline std::function<void()> closeRequestsListHook;
  static inline std::function<void()> closeFriendsListHook;

  FBMainMenu();
  // The shared instance: found by type, else made on a new persistent object.
  static FBMainMenu* Instance();
  // The instance when one exists (never makes one).
  static FBMainMenu* existing();

  // The client of the run (made from MATCH3_SOCIAL_URL on first use); tests replace it.
  engine::platform::SocialClient& client();
  // False when no social server is set and the local stand-in answers (it never logs a player in).
  bool hasSocialServer();
  void setClient(std::unique_ptr<engine::platform::SocialClient> client);

  // Login.
  void SetInit();
  void OnHideUnity(bool isGameShown);
  void LoginEventHandler();
  void LoginCallback(const engine::platform::SocialLoginResult& result);
  void OnLoggedIn();
  static bool HavePublishActions();
  void makeGamePause();
  static bool HasInternetConnection() { return false; }

  // Friends, profile and pictures.
  void APICallback(const std::string& error, const std::string& raw);
  void MyPictureCallback(const std::optional<std::string>& sprite);
  // Graph GET of a picture path ("...&redirect=false"), then the picture at its data.url; `done` gets the
  // sprite, or nothing on failure.
  void LoadPictureAPI(const std::string& path, std::function<void(const std::optional<std::string>&)> done);
  void AddProfilePic(const std::string& userId);
  static void FindNameAndSetToParse(const std::string& userId);
  static std::string GetPlayerName(const std::string& userId);
  void GetFriendImage(const std::string& senderId);
  // Builds the friend lists from the last "me" answer once (playing first) and starts the picture chain.
  void BuildFriendLists();
  // The friends popup: builds the lists, then the screen hook shows them (opening) or only builds tiles.
  void OpenPopup(bool opening = true);
  void startThread();
  bool pictureChainRunning() const;

  // App requests.
  void RefreshRequests();
  int NoOfRequests();
  void updateFBMessagesText();
  void ShowRequests();
  void SendOrAcceptLives();
  void SendLives();
  void AcceptLives();
  void sendLife(const std::vector<std::string>& to, std::vector<std::string> requestIdsToDelete = {});
  void acceptLife(int i);
  void DeleteRequest(const std::vector<std::string>& requestIDs);
  void DeleteRequest(const std::string& requestID);
  void AskLifeEventHandler();
  void askedForLife();
  void InviteFriendsOnExitPage();

  // Sharing.
  void ShareLevelComplete();
  void ShareOnBeat();
  void getDynamicGameURL();
  void ApiShare();
  void PromptForPublish(std::function<void()> callback);
  void ShareLevelCompleteNormal();
  void ShareCallBack(const std::string& error, const engine::platform::DialogResult& result);
  static std::string levelCompleteText(int shownLevel);
  static std::string beatText(const std::string& name, int shownLevel, bool challenge);
  // Hooks of other channels; they do nothing.
  void ShareAndGetCoins() {}
  void InviteShare() {}
  void WhatsappShare(const std::string&, const std::string&) {}
  void TwitterShare(const std::string&, const std::string&) {}
  void FBMessangerShare(const std::string&, const std::string&) {}
  void Like(const std::string&) {}
  static void LikeONFB() {}

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  void setDefaults();
  // The send and accept tabs' ids and rows, emptied before they are built again.
  static void clearRequestTabs();
  void checkUserDataReady();
  void afterPicture(const std::optional<std::string>& sprite);
  void syncLoginState();
  engine::Routine pauseRoutine();
  std::unique_ptr<engine::platform::SocialClient> client_;
  bool oneTimeOnlyTry_ = false;
  bool haveUserPicture_ = false;
  bool triedOwnIdPicture_ = false;
  std::shared_ptr<engine::WebRequest> chainDownload_;
  std::vector<uint8_t> chainBytes_;
  static inline engine::Ref<FBMainMenu> instance_;
};

// Graph paths and answer readers of the social layer.
struct Util {
  static inline std::vector<std::string> friendsIds;
  // "/<id>/picture?g[&width=W][&height=H][&type=T]&redirect=false".
  static std::string GetPictureURL(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                   std::optional<int> height = std::nullopt,
                                   const std::optional<std::string>& type = std::nullopt);
  // Appends the raw friends as records (skipping ids already placed in either list).
  static void GetFriendList(const std::vector<nlohmann::json>& friends, bool isInvitable);
  static std::vector<RequestData> DeserializeRequests(const std::string& setOfRequests);
  static std::map<std::string, std::string> DeserializeJSONProfile(const std::string& response);
  static std::vector<nlohmann::json> DeserializeJSONFriends(const std::string& response, bool isInvitable);
  static std::optional<std::string> DeserializePictureURLString(const std::string& response);
};
