/*
 * Runs the social layer: login, the friends and their pictures, app requests for lives,
 * invitations and sharing. A login leads to OnLoggedIn, which sends separate queries for requests,
 * profile with friends, and the player's picture; their answers come back through callbacks and
 * fill lists that are largely static and shared with the popups. Once both friend lists have
 * arrived, a chain downloads the friends' pictures one at a time, passing each from the download
 * callback to update. Answers are parsed without exceptions, and ids are checked before they
 * become part of a request path.
 */
#include "social/FBMainMenu.h"

#include <algorithm>
#include <cstdlib>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "economy/CountTimer.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/core/Time.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_map/TargetBoard.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/Notice.h"
#include "shell/SettingPageAnim.h"
#include "shell/services/ZorbEvents.h"
#include "social/FBLoginButton.h"
#include "social/FBMessageButton.h"
#include "social/FriendsList.h"
#include "social/GameStateManager.h"
#include "social/InitializeParseUser.h"
#include "social/PlayFabInit.h"

using engine::PlayerPrefs;
using engine::platform::DialogResult;
using engine::platform::SocialLoginResult;
using nlohmann::json;

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null, so unset
// reads as empty.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool contains(const std::vector<std::string>& list, const std::string& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Gives nullptr for a missing name and also when the value is no object, such as a failed parse,
// so lookups can follow one another through a malformed answer. The pointer leads into the given
// object, which must outlive it.
const json* member(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A value of another type counts as absent: an id sent as a number gives an empty text.
std::string textOf(const json* v) { return v && v->is_string() ? v->get<std::string>() : std::string(); }

// Text of nothing but white space gives an empty string. For " 12\n" the first kept index is 1 and
// the last is 2, so two characters are taken.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

int shownLevel() {
  const int level = TeskLevelParserXML::currentLevel;
  // Challenge levels are numbered from 1000 up: level 1003 is shown as 3.
  return LevelsController::IsChallengeMode ? level - 1000 : level;
}

}  // namespace

FBMainMenu::FBMainMenu() {
  // update calls invoke with this name to go on with the picture chain, so the two strings must
  // match.
  expose("startThread", &FBMainMenu::startThread);
  expose("makeGamePause", &FBMainMenu::makeGamePause);
}

// Finds a layer without making one, for callers that only ask about its state. The scene is
// searched only while the cached reference is empty.
FBMainMenu* FBMainMenu::existing() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<FBMainMenu>(true);
  return instance_.get();
}

// Makes a layer on its own lasting object when none is found, so callers can use the result
// without a null check.
FBMainMenu* FBMainMenu::Instance() {
  if (FBMainMenu* found = existing()) return found;
  engine::GameObject* holder = engine::GameObject::create("FBMainMenu");
  auto* made = holder->addComponent<FBMainMenu>();
  instance_ = made;
  engine::dontDestroyOnLoad(holder);
  return made;
}

// The client is made at first use from the address in the environment and then kept; setClient can
// put another in its place.
engine::platform::SocialClient& FBMainMenu::client() {
  if (!client_) client_ = engine::platform::SocialClient::make(env("MATCH3_SOCIAL_URL"));
  return *client_;
}

// Judged by the client's type, so asking this creates the client if there is none yet.
bool FBMainMenu::hasSocialServer() {
  return dynamic_cast<engine::platform::StandInSocialClient*>(&client()) == nullptr;
}

void FBMainMenu::setClient(std::unique_ptr<engine::platform::SocialClient> client) {
  client_ = std::move(client);
  // The login flags describe the old client until they are read again. No LoggedInEvent is raised
  // here.
  syncLoginState();
}

void FBMainMenu::setDefaults() {
  InvitableFriends.clear();
  PlayingFriends.clear();
  InvitionIds.clear();
  AppFriendIds.clear();
  AskLifeIds.clear();
  SendLifeIds.clear();
  AcceptLifeIds.clear();
  SendRequestIds.clear();
  AcceptRequestIds.clear();
  RemovedRequestIDS.clear();
  requestsDetails.clear();
}

void FBMainMenu::awake() {
  if (!instance_) instance_ = this;
  // These lists are static and can still hold entries from an earlier layer.
  setDefaults();
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
  // The client can answer after the layer is destroyed, so the callbacks hold a Ref and check it
  // instead of keeping this.
  engine::Ref<FBMainMenu> self(this);
  client().init(
      [self] {
        if (FBMainMenu* me = self.get()) me->SetInit();
      },
      [self](bool shown) {
        if (FBMainMenu* me = self.get()) me->OnHideUnity(shown);
      });
  IsInternetON = false;
}

void FBMainMenu::onEnable() {
  FBLoginButton::LoginEvent.add(this, &FBMainMenu::LoginEventHandler);
  AskLives::AskLifeEvent.add(this, &FBMainMenu::AskLifeEventHandler);
}

void FBMainMenu::onDisable() {
  FBLoginButton::LoginEvent.remove(this, &FBMainMenu::LoginEventHandler);
  AskLives::AskLifeEvent.remove(this, &FBMainMenu::AskLifeEventHandler);
}

void FBMainMenu::start() {}

void FBMainMenu::onDestroy() {
  onDisable();
  // Without the cancel the chain's running download would go on for a layer that is gone.
  if (chainDownload_) chainDownload_->cancel();
  // Only the layer that is the shared one clears the reference; another one's end must leave it in
  // place.
  if (instance_.get() == this) instance_ = nullptr;
}

// Puts the static state back to its starting values, with subscribers and hooks dropped, so that
// nothing from an earlier run is carried over. A new static that holds run state needs its line
// here too.
void FBMainMenu::resetStatics() {
  instance_ = nullptr;
  IsInternetON = true;
  IsFBPopupOpened = IsLoggedIn = false;
  AccessToken.clear();
  IsShareOnLoggedIn = OpenPopupOnLoggedIn = ShoouldShowScores = false;
  LoggedInEvent.clear();
  profile.clear();
  friends.reset();
  invitableFriends.reset();
  PlayingFriends.clear();
  InvitableFriends.clear();
  AppFriendIds.clear();
  InvitionIds.clear();
  AskLifeIds.clear();
  ActiveFriendsList = ActiveRequestsList = 0;
  PlayerNames.clear();
  friendImages.clear();
  DummyTex = "dummy_user";
  indexPlayingFriends = 0;
  playerProfilePicsDone = false;
  UserId.clear();
  ImageUrl.clear();
  canGoForNextImage = false;
  chainStarted = chainEnded = false;
  RemovedRequestIDS.clear();
  clearRequestTabs();
  openPopupHook = nullptr;
  openRequestsListHook = closeRequestsListHook = closeFriendsListHook = nullptr;
  Util::friendsIds.clear();
  AppId = "0";
}

// Copies the client's login state into the three places others read it from. It looks at client_
// and not client(), so asking before any client exists means logged out and creates nothing.
void FBMainMenu::syncLoginState() {
  IsLoggedIn = client_ && client_->isLoggedIn();
  AccessToken = IsLoggedIn ? client_->token().token : std::string();
  gameConfigs::IsFBLoggedIn = IsLoggedIn;
}

// ---------------------------------------------------------------- login

void FBMainMenu::SetInit() {
  // The client calls this when its setup is done. A session that is still open goes straight to
  // OnLoggedIn, without LoginCallback and so without the first-login reward.
  setEnabled(true);
  syncLoginState();
  if (IsLoggedIn) {
    OnLoggedIn();
    loadingState = LoadingState::WAITING_FOR_INITIAL_PLAYER_DATA;
  } else {
    loadingState = LoadingState::DONE;
  }
  // Raised in both cases, so that listeners such as the login buttons also learn that nobody is
  // logged in.
  LoggedInEvent(IsLoggedIn);
}

// A time scale of 0 halts scaled game time while the game is hidden; showing it again sets the
// scale to 1.
void FBMainMenu::OnHideUnity(bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.0f : 0.0f; }

// One event serves both directions: logged in it logs out, logged out it starts a login. The state
// is read from the client first, so that the choice does not rest on an old flag.
void FBMainMenu::LoginEventHandler() {
  syncLoginState();
  if (IsLoggedIn) {
    client().logOut();
    syncLoginState();
    // Logging out has no callback here, so listeners are told at once; a login is announced by
    // LoginCallback.
    LoggedInEvent(false);
  } else {
    engine::Ref<FBMainMenu> self(this);
    client().logIn(readPermissions, [self](const SocialLoginResult& result) {
      if (FBMainMenu* me = self.get()) me->LoginCallback(result);
    });
  }
  syncLoginState();
}

void FBMainMenu::LoginCallback(const SocialLoginResult& result) {
  syncLoginState();
  // Announced before the result is judged, so buttons show the true state after a failed or
  // cancelled login too.
  LoggedInEvent(IsLoggedIn);
  if (!result.error.empty() || result.cancelled || result.raw.empty()) {
    if (!result.error.empty()) engine::log::info("social login failed: " + result.error);
    // A login is asked for by a tap: without a social network the player hears why nothing came of it.
    if (!IsLoggedIn && !hasSocialServer()) Notice::show(kNoSocialKey, kNoSocialEnglish);
    return;
  }
  if (IsLoggedIn) {
    OnLoggedIn();
    // The stored marker makes the reward a one-time one: the first login finds 0, sets 1 and adds
    // firstLoginReward, and a later login finds 1 and adds nothing.
    if (PlayerPrefs::getInt(firstLoginKey, 0) == 0) {
      PlayerPrefs::setInt(firstLoginKey, 1);
      // Through the coin store, which announces the change to every coin label; the frame stores the reward
      // with its marker.
      StoreManager::SaveCoins(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0) + firstLoginReward);
      // The free-coins pictures advertise the reward just paid, so they are hidden on whichever of
      // these screens exist now.
      if (auto* board = engine::GameObject::findObjectOfType<TargetBoard>())
        if (auto* img = board->FreeCoinsImage.get()) img->setActive(false);
      if (auto* settings = engine::GameObject::findObjectOfType<SettingPageAnim>())
        if (auto* img = settings->FreeCoinsImg.get()) img->setActive(false);
      if (LFAnim* fail = LFAnim::obj.get())
        if (auto* img = fail->FreeCoinsImage.get()) img->setActive(false);
      if (LcAnim* complete = LcAnim::Obj.get())
        if (auto* img = complete->FbfreecoinsImg.get()) img->setActive(false);
    }
  }
  syncLoginState();
}

void FBMainMenu::OnLoggedIn() {
  // Reached from SetInit for an open session and from LoginCallback for a new login, so the steps
  // below must suit both.
  syncLoginState();
  if (gameConfigs::isParseActive)
    if (InitializeParseUser* record = InitializeParseUser::mee.get()) record->startRoutine(record->LinkFacebookUser(0));
  if (IsShareOnLoggedIn) {
    // Cleared before sharing, so that one tap on a share button leads to one share and a later
    // login does not repeat it.
    IsShareOnLoggedIn = false;
    // A pending share is dropped on the map and for an invite button. Elsewhere the presence of
    // the beaten-friend popup decides which of the two texts is shared.
    const bool onMap = engine::Engine::exists() && engine::SceneManager::activeSceneName() == "LevelSelection";
    const bool inviteButton = FBLoginButton::Obj && FBLoginButton::Obj->InviteFbShare;
    if (!onMap && !inviteButton) {
      if (engine::GameObject::find("FBShareBeatedpopup")) ShareOnBeat();
      else ShareLevelComplete();
    }
  }
  RefreshRequests();
  engine::Ref<FBMainMenu> self(this);
  // This answer and the picture's can arrive in either order; checkUserDataReady brings the two
  // together.
  client().graph("GET", meQueryString, {}, [self](const std::string& error, const std::string& raw) {
    if (FBMainMenu* me = self.get()) me->APICallback(error, raw);
  });
  LoadPictureAPI(Util::GetPictureURL("me", 128, 128), [self](const std::optional<std::string>& sprite) {
    if (FBMainMenu* me = self.get()) me->MyPictureCallback(sprite);
  });
  InitializeParseUser::storeAnlyticsData("FBL");
  engine::platform::WebAnalytics::logEvent("FB", "loggedin", "", -1);
  if (PlayFabInit* backend = PlayFabInit::Instance())
    if (!backend->PlayfabID().empty()) backend->LinkWithFacebook();
}

// Asks the client's token itself, so a permission granted a moment ago counts. It creates neither
// a layer nor a client.
bool FBMainMenu::HavePublishActions() {
  FBMainMenu* me = existing();
  return me && me->client_ && me->client_->isLoggedIn() && me->client_->token().has("publish_actions");
}

void FBMainMenu::makeGamePause() { startRoutine(pauseRoutine(), "makeGamePause"); }

engine::Routine FBMainMenu::pauseRoutine() {
  GameManager::gamePaused = true;
  co_await engine::wait(1.0f);
  GameManager::gamePaused = false;
  // In a level with showhelp set, the goals' timer starts only after the one-second pause.
  if (TeskLevelParserXML::currentLevelVo().showhelp != 0)
    if (WinningConditions* goals = WinningConditions::obj.get()) goals->StartTimer();
}

// ---------------------------------------------------------------- friends, profile and pictures

void FBMainMenu::APICallback(const std::string& error, const std::string& raw) {
  if (!error.empty()) {
    engine::log::warning("social: the friends query failed: " + error);
    // The query is sent once more after a failure; the flag makes a second failure end here
    // instead of looping.
    if (!oneTimeOnlyTry_) {
      oneTimeOnlyTry_ = true;
      engine::Ref<FBMainMenu> self(this);
      client().graph("GET", meQueryString, {}, [self](const std::string& e, const std::string& r) {
        if (FBMainMenu* me = self.get()) me->APICallback(e, r);
      });
    }
    return;
  }
  if (!json::parse(raw, nullptr, false).is_object())
    engine::log::warning("social: the friends answer is not a JSON object; no friends are listed");
  // The parsers take the raw text and give empty results for a malformed answer, so the steps
  // below run with no name and no friends.
  profile = Util::DeserializeJSONProfile(raw);
  GameStateManager::Instance()->setUsername(profile.count("first_name") ? profile["first_name"] : "");
  // An empty list still counts as set, which is how BuildFriendLists knows the answer has come.
  // Both lists must be set before OpenPopup, which builds from them.
  friends = Util::DeserializeJSONFriends(raw, false);
  invitableFriends = Util::DeserializeJSONFriends(raw, true);
  OpenPopup(OpenPopupOnLoggedIn);
  checkUserDataReady();
}

void FBMainMenu::checkUserDataReady() {
  // Called after the profile and after the picture; the call that finds both present ends the
  // loading state. An empty first name therefore keeps it waiting.
  if (loadingState == LoadingState::WAITING_FOR_INITIAL_PLAYER_DATA && haveUserPicture_ &&
      !GameStateManager::Instance()->Username().empty())
    loadingState = LoadingState::DONE;
}

void FBMainMenu::MyPictureCallback(const std::optional<std::string>& sprite) {
  if (!sprite) {
    // Asked once more under the player's own id; a second failure keeps the placeholder (asking again
    // and again would never end while the picture server is away).
    const std::string& own = client().token().userId;
    // The first request asked for "me", so the second needs the id from the token; without a
    // usable one the placeholder stays as well.
    if (triedOwnIdPicture_ || !engine::platform::validGraphId(own)) return;
    triedOwnIdPicture_ = true;
    engine::Ref<FBMainMenu> self(this);
    LoadPictureAPI(Util::GetPictureURL(own, 128, 128), [self](const std::optional<std::string>& s) {
      if (FBMainMenu* me = self.get()) me->MyPictureCallback(s);
    });
    return;
  }
  GameStateManager::UserTexture = *sprite;
  // emplace leaves a picture already cached for this id as it is.
  friendImages.emplace(client().token().userId, *sprite);
  haveUserPicture_ = true;
  checkUserDataReady();
}

// Returns true for an id already cached, without reading the bytes again, and false only when the
// bytes cannot be read as a picture.
bool FBMainMenu::cachePicture(const std::string& userId, std::span<const uint8_t> bytes) {
  if (friendImages.count(userId)) return true;
  auto picture = engine::Pictures::add(bytes);
  if (!picture) return false;
  friendImages.emplace(userId, picture->sprite);
  return true;
}

std::string FBMainMenu::GetProfilePic(const std::string& userId) {
  auto it = friendImages.find(userId);
  // A picture still on its way or failed shows as DummyTex, so callers get a sprite name in either
  // case.
  return it == friendImages.end() ? DummyTex : it->second;
}

void FBMainMenu::LoadPictureAPI(const std::string& path, std::function<void(const std::optional<std::string>&)> done) {
  // Works in two steps: the graph answer gives the picture's address, and a second request fetches
  // the picture. The callback gets nullopt when there is no web address or the download or
  // decoding fails; an error in the first step is logged and ends without calling it.
  client().graph("GET", path, {}, [done](const std::string& error, const std::string& raw) {
    if (!error.empty()) {
      engine::log::info("social: a picture address could not be read: " + error);
      return;
    }
    auto url = Util::DeserializePictureURLString(raw);
    if (!url || !engine::Http::isWebUrl(*url)) {
      if (done) done(std::nullopt);
      return;
    }
    engine::HttpOptions options;
    // The address comes from an answer, so the size of what it delivers is limited.
    options.maxBytes = maxPictureBytes;
    engine::WebRequest::picture(
        *url,
        [done](engine::WebRequest& r) {
          std::optional<std::string> sprite;
          if (r.succeeded()) {
            if (auto picture = engine::Pictures::add(r.bytes()))
              sprite = picture->sprite;
            else
              engine::log::warning("social: a picture answer is not a picture; the placeholder stays");
          }
          if (done) done(sprite);
        },
        options);
  });
}

void FBMainMenu::GetFriendImage(const std::string& senderId) {
  // The id becomes part of the path, so it must pass the check; a cached picture needs no request.
  if (friendImages.count(senderId) || !engine::platform::validGraphId(senderId)) return;
  LoadPictureAPI(Util::GetPictureURL(senderId, 128, 128), [senderId](const std::optional<std::string>& sprite) {
    if (sprite) friendImages.emplace(senderId, *sprite);
  });
}

namespace {
void lookUpName(FBMainMenu& layer, const std::string& userId, std::function<void(const std::string&)> then) {
  // "me" is an alias for the logged-in player, and a name stored under it would not be found by a
  // real id.
  if (!engine::platform::validGraphId(userId) || userId == "me") return;
  layer.client().graph("GET", "/" + userId, {}, [userId, then](const std::string& error, const std::string& raw) {
    if (!error.empty()) return;
    json answer = json::parse(raw, nullptr, false);
    const json* name = member(answer, "name");
    if (!name || !name->is_string()) return;
    FBMainMenu::PlayerNames.emplace(userId, name->get<std::string>());
    // The name is already in PlayerNames when the follow-up runs. An error or an answer without a
    // name skips both.
    if (then) then(name->get<std::string>());
  });
}
}  // namespace

// Fetches the player's name, not a picture, and asks nothing when the name is known.
void FBMainMenu::AddProfilePic(const std::string& userId) {
  if (PlayerNames.count(userId)) return;
  lookUpName(*this, userId, nullptr);
}

void FBMainMenu::FindNameAndSetToParse(const std::string& userId) {
  lookUpName(*Instance(), userId, [](const std::string& name) {
    // The record is looked up when the answer arrives, since it may have come or gone in the
    // meantime.
    if (InitializeParseUser* record = InitializeParseUser::mee.get()) record->saveUserDataToParse("myname", name);
  });
}

std::string FBMainMenu::GetPlayerName(const std::string& userId) {
  auto it = PlayerNames.find(userId);
  return it == PlayerNames.end() ? "Player" : it->second;
}

void FBMainMenu::BuildFriendLists() {
  // Both answers must be in, and chainStarted lets the lists be built once, however often a popup
  // opens.
  if (!friends || !invitableFriends || chainStarted) return;
  // Playing friends go first: GetFriendList skips ids it has seen, so a friend found in both
  // answers stays a playing one.
  Util::GetFriendList(*friends, false);
  Util::GetFriendList(*invitableFriends, true);
  // Each playing friend's name, for the texts that name them (requests, shares, beaten scores).
  for (const FriendsDetails& f : PlayingFriends) AddProfilePic(f.ID);
  chainStarted = true;
  startThread();
}

void FBMainMenu::OpenPopup(bool opening) {
  // The lists are built even when opening is false, so the pictures can load before a popup is
  // shown.
  BuildFriendLists();
  if (openPopupHook) openPopupHook(opening);
  else if (opening) engine::notBuiltYet("FBMainMenu.OpenPopup");
}

bool FBMainMenu::pictureChainRunning() const { return chainStarted && !chainEnded; }

// Starts one download of the chain, with one index serving both lists. With 2 playing and 3
// invitable friends it takes playing 0 and 1, starts again at 0 in the same call that finds the
// playing list used up, takes invitable 0 to 2, and ends the chain at index 3.
void FBMainMenu::startThread() {
  const FriendsDetails* next = nullptr;
  if (!playerProfilePicsDone) {
    if (indexPlayingFriends < static_cast<int>(PlayingFriends.size())) {
      next = &PlayingFriends[static_cast<size_t>(indexPlayingFriends)];
    } else {
      playerProfilePicsDone = true;
      indexPlayingFriends = 0;
    }
  }
  if (playerProfilePicsDone && indexPlayingFriends < static_cast<int>(InvitableFriends.size()))
    next = &InvitableFriends[static_cast<size_t>(indexPlayingFriends)];
  if (!next) {
    chainEnded = true;
    return;
  }
  // Kept until update runs, which stores the finished bytes under this id.
  UserId = next->ID;
  // The address is kept as given: an https picture stays https.
  ImageUrl = next->ImageURL;
  engine::HttpOptions options;
  options.maxBytes = maxPictureBytes;
  engine::Ref<FBMainMenu> self(this);
  chainDownload_ = engine::WebRequest::picture(
      ImageUrl,
      [self](engine::WebRequest& r) {
        FBMainMenu* me = self.get();
        if (!me) return;
        if (!r.succeeded()) {
          // A download that fails ends the chain; the friends left keep the placeholder.
          engine::log::info("social: a friend's picture did not arrive (" + r.error() + "); no more pictures");
          me->chainEnded = true;
          return;
        }
        // The bytes are copied for use after this callback, and the flag is raised last so that
        // update finds them complete.
        me->chainBytes_.assign(r.bytes().begin(), r.bytes().end());
        canGoForNextImage = true;
      },
      options);
}

void FBMainMenu::update() {
  // exchange reads and lowers the flag in one step, so each finished download is handled once.
  if (!canGoForNextImage.exchange(false)) return;
  if (!cachePicture(UserId, chainBytes_))
    engine::log::warning("social: the picture of a friend is not a picture; the placeholder stays");
  chainBytes_.clear();
  // Moves on even when the bytes were no picture; unlike a failed download, that costs only this
  // friend's picture. The next step follows 0.1 s later.
  ++indexPlayingFriends;
  invoke("startThread", 0.1f);
}

// ---------------------------------------------------------------- app requests

void FBMainMenu::RefreshRequests() {
  if (!IsLoggedIn) return;
  engine::Ref<FBMainMenu> self(this);
  // The token goes in the client's header, never into the path.
  client().graph("GET", "/me/apprequests", {}, [self](const std::string& error, const std::string& raw) {
    FBMainMenu* me = self.get();
    // An error leaves the earlier list and its count as they were.
    if (!me || !error.empty()) return;
    me->recentFBRequestsResult = raw;
    me->requestsDetails = Util::DeserializeRequests(raw);
    me->updateFBMessagesText();
    // Senders need not be among the friends, so their pictures are asked for here; those already
    // cached are skipped.
    for (const auto& r : me->requestsDetails) me->GetFriendImage(r.SenderID);
  });
}

int FBMainMenu::NoOfRequests() {
  int n = 0;
  // Each comparison adds 0 or 1: of five requests with one removed and one invitation, three are
  // counted.
  for (const auto& r : requestsDetails)
    n += !contains(RemovedRequestIDS, r.RequestID) && r.AskingFor.find("Invite") == std::string::npos;
  return n;
}

void FBMainMenu::updateFBMessagesText() {
  if (auto* button = engine::GameObject::findObjectOfType<FBMessageButton>()) button->GotMessages();
}

// The id lists and rows of a tab run in parallel, entry i of each belonging to the same request,
// so they are emptied together.
void FBMainMenu::clearRequestTabs() {
  SendLifeIds.clear();
  SendRequestIds.clear();
  AcceptLifeIds.clear();
  AcceptRequestIds.clear();
  SendRows.clear();
  AcceptRows.clear();
}

void FBMainMenu::ShowRequests() {
  clearRequestTabs();
  if (recentFBRequestsResult.empty()) return;  // no list read yet
  auto row = [this](const RequestData& r, bool sendTab) {
    RequestRow out;
    out.FriendName = engine::leadingChars(r.SenderName, kRequestNameChars);
    out.InformationText = (sendTab ? "Asked for " : "Gave you a ") + ObjectName;
    out.IsExistedToSent = sendTab;
    out.UserID = r.SenderID;
    out.RequestID = r.RequestID;
    (sendTab ? SendLifeIds : AcceptLifeIds).push_back(r.SenderID);
    (sendTab ? SendRequestIds : AcceptRequestIds).push_back(r.RequestID);
    (sendTab ? SendRows : AcceptRows).push_back(out);
  };
  // The exact text "Life", as AskLifeEventHandler sends it, is a friend's ask and goes to the send
  // tab. Other texts that contain it, such as sendLife's "Accept Life", are gifts and go to the
  // accept tab below.
  for (const auto& r : requestsDetails)
    if (!contains(RemovedRequestIDS, r.RequestID) && r.AskingFor == "Life") row(r, true);
  for (const auto& r : requestsDetails)
    if (!contains(RemovedRequestIDS, r.RequestID) && r.AskingFor != "Life" &&
        r.AskingFor.find("Life") != std::string::npos)
      row(r, false);
  if (openRequestsListHook) openRequestsListHook();
  else engine::notBuiltYet("FBMainMenu.OpenRequestsList");
}

void FBMainMenu::SendOrAcceptLives() {
  // ActiveRequestsList is 0 for the send tab; another value means the accept tab.
  if (ActiveRequestsList != 0) AcceptLives();
  else SendLives();
}

void FBMainMenu::SendLives() { sendLife(SendLifeIds, SendRequestIds); }

void FBMainMenu::sendLife(const std::vector<std::string>& to, std::vector<std::string> requestIdsToDelete) {
  if (to.empty()) return;
  engine::platform::AppRequest request{"Accept Life", "send", LifeObjectID, to, "Life accepted", "Donate Life", 0};
  engine::Ref<FBMainMenu> self(this);
  // The request ids are captured as a copy, because the tab lists may be cleared or refilled
  // before the player answers the dialog.
  client().appRequest(request, [self, requestIdsToDelete](const std::string& error, const DialogResult& result) {
    FBMainMenu* me = self.get();
    if (!me) return;
    // The list closes however the dialog ended, before the result is looked at.
    if (closeRequestsListHook) closeRequestsListHook();
    if (!error.empty() || !result.present || result.cancelled) return;
    // Only asks that were answered are deleted; a cancelled or failed send leaves them waiting.
    if (requestIdsToDelete.empty()) me->RefreshRequests();
    else me->DeleteRequest(requestIdsToDelete);
  });
}

void FBMainMenu::AcceptLives() {
  IsFBPopupOpened = false;
  // One life for each gift listed: three accepted rows add three lives. The count is taken before
  // the requests are deleted.
  acceptLife(static_cast<int>(AcceptLifeIds.size()));
  // A copy is handed over, so the loop in DeleteRequest does not walk a shared list that a refresh
  // of the tabs could change.
  DeleteRequest(std::vector<std::string>(AcceptRequestIds));
  if (closeRequestsListHook) closeRequestsListHook();
}

void FBMainMenu::acceptLife(int i) {
  // An empty accept tab gives 0, which adds nothing.
  if (i < 1) return;
  CountTimer::Instance()->AddLives(i);
  if (closeRequestsListHook) closeRequestsListHook();
}

void FBMainMenu::DeleteRequest(const std::vector<std::string>& requestIDs) {
  for (const auto& id : requestIDs) {
    if (!engine::platform::validGraphId(id) || id == "me") {
      engine::log::warning("social: refused to delete a request whose id is not digits and '_'");
      continue;
    }
    // Marked as removed without waiting for the server, so the request leaves the count at once
    // and stays hidden if the next list still contains it.
    if (!contains(RemovedRequestIDS, id)) RemovedRequestIDS.push_back(id);
    client().graph("DELETE", "/" + id, {}, nullptr);
  }
  RefreshRequests();
  // Updates the button right away from the marks above; the refresh updates it again when its
  // answer arrives.
  updateFBMessagesText();
}

void FBMainMenu::DeleteRequest(const std::string& requestID) { DeleteRequest(std::vector<std::string>{requestID}); }

namespace {
// The answer of an ask or an invitation: what to do once it went out.
void afterAsk(const std::string& error, const DialogResult& result, bool closeFriends, const char* analyticsKey,
              bool alwaysMarkInvited) {
  if (closeFriends && FBMainMenu::closeFriendsListHook) FBMainMenu::closeFriendsListHook();
  if (!error.empty() || !result.present || result.cancelled) return;
  // An exit-page invitation is marked in any case, while an ask for lives is marked only with
  // ismoreGamesShowing set. The analytics entry depends on that setting for both.
  if (alwaysMarkInvited) PlayerPrefs::setString("fbinvited", "true");
  if (gameConfigs::ismoreGamesShowing) {
    if (!alwaysMarkInvited) PlayerPrefs::setString("fbinvited", "true");
    InitializeParseUser::storeAnlyticsData(analyticsKey);
  }
  PlayerPrefs::save();
}
}  // namespace

void FBMainMenu::AskLifeEventHandler() {
  // With ActiveFriendsList at 0 the ask goes to the chosen invitable friends, otherwise to the
  // chosen playing ones. With nobody chosen no dialog opens.
  const std::vector<std::string>& to = ActiveFriendsList != 0 ? AskLifeIds : InvitionIds;
  if (to.empty()) return;
  engine::platform::AppRequest request{"Life", "askfor", LifeObjectID, to, "Asking for life", "Ask life", 0};
  client().appRequest(request, [](const std::string& error, const DialogResult& result) {
    afterAsk(error, result, true, "FBI", false);
  });
}

void FBMainMenu::askedForLife() {
  // The list of receivers is left empty, so this ask does not depend on which friends are ticked.
  engine::platform::AppRequest request{"Life", "askfor", LifeObjectID, {}, "Asking for lives", "Can you give a life?", 5};
  client().appRequest(request, [](const std::string& error, const DialogResult& result) {
    afterAsk(error, result, true, "FBI", false);
  });
}

void FBMainMenu::InviteFriendsOnExitPage() {
  if (InvitionIds.empty()) return;
  // Without a gameConfigs object the message falls back to a fixed name.
  const std::string game = gameConfigs::mee ? gameConfigs::mee->gameName : std::string("yourgamename");
  engine::platform::AppRequest request{"Play And Invite", "", "", InvitionIds, "somedata", "Let's Play " + game, 0};
  client().appRequest(request, [](const std::string& error, const DialogResult& result) {
    afterAsk(error, result, false, "FBIE", true);
  });
}

// ---------------------------------------------------------------- sharing

std::string FBMainMenu::levelCompleteText(int n) {
  return "Yay! Just scored 3 Stars in Level " + std::to_string(n) +
         " of Mellowmere. Try and beat me in this yummy adventure!";
}

std::string FBMainMenu::beatText(const std::string& name, int n, bool challenge) {
  if (challenge)
    return "I beat " + name + "'s score in Wizard Level " + std::to_string(n) +
           " in Mellowmere! You can earn gold too.Play now!";
  return "I beat " + name + "'s score in Level " + std::to_string(n) + " in Mellowmere! Can you beat my score?";
}

void FBMainMenu::ShareLevelComplete() {
  // The level goes through shownLevel, so challenge level 1003 is named as 3.
  Description = levelCompleteText(shownLevel());
  getDynamicGameURL();
  ApiShare();
}

void FBMainMenu::ShareOnBeat() {
  // The level number and the wording both follow IsChallengeMode, so a challenge is named as a
  // Wizard Level with its short number.
  Description = beatText(BeatenFriends::beatedPersonName, shownLevel(), LevelsController::IsChallengeMode);
  getDynamicGameURL();
  ApiShare();
}

// Takes over the share link and icon from the configuration step by step. A missing node or
// attribute ends it early and leaves the remaining values as they were.
void FBMainMenu::getDynamicGameURL() {
  gameConfigs* config = gameConfigs::mee.get();
  if (!config || !config->xmlDoc) return;
  pugi::xml_node link = config->xmlDoc->select_node("gameconfigs/shareLink").node();
  if (!link) return;
  pugi::xml_attribute fb = link.attribute("urlFB2");
  if (!fb) return;
  GAME_URL = fb.value();
  // Only a web address reaches GAME_URL_URI, which the shares use; with any other text the
  // previous link stays, and the icon is not read.
  if (!engine::Http::isWebUrl(GAME_URL)) return;
  GAME_URL_URI = GAME_URL;
  pugi::xml_attribute icon = link.attribute("urlICON");
  if (!icon) return;
  GAME_ICON_URL = icon.value();
  if (engine::Http::isWebUrl(GAME_ICON_URL)) GAME_ICON_URL_URI = GAME_ICON_URL;
}

void FBMainMenu::ApiShare() {
  // With the permission the post goes out directly. Without it the player is asked first, and the
  // answer leads either back here, where this test now passes, or to the share dialog.
  if (HavePublishActions()) {
    getDynamicGameURL();
    // The message holds a friend's name: it is encoded as a query value of the link.
    const std::string link = GAME_URL_URI + "index.php?id=Mellowmere&msg=" + engine::Http::urlEncode(Description);
    client().graph("POST", "/me/feed", {{"link", link}}, [](const std::string& error, const std::string&) {
      if (!error.empty()) return;
      gameConfigs::jarToast("Successfully shared..! ");
      PushNotificator::setPushTag("FBShapi", "1");
    });
    return;
  }
  engine::Ref<FBMainMenu> self(this);
  PromptForPublish([self] {
    // The permission is checked again because the prompt reports back whether or not it was
    // granted.
    FBMainMenu* me = self.get();
    if (!me) return;
    if (HavePublishActions()) me->ApiShare();
    else me->ShareLevelCompleteNormal();
  });
}

void FBMainMenu::PromptForPublish(std::function<void()> callback) {
  engine::Ref<FBMainMenu> self(this);
  client().logIn(publishPermissions, [self, callback](const SocialLoginResult&) {
    if (FBMainMenu* me = self.get()) me->syncLoginState();
    // Runs whatever the login's result, after the flags are up to date, so the callback has to
    // find out for itself what was granted.
    if (callback) callback();
  });
}

// The fallback without publish permission: the player confirms the share in a dialog, and
// ShareCallBack judges how it ended.
void FBMainMenu::ShareLevelCompleteNormal() {
  getDynamicGameURL();
  engine::Ref<FBMainMenu> self(this);
  client().share({GAME_URL_URI, "Mellowmere", Description, GAME_ICON_URL_URI},
                 [self](const std::string& error, const DialogResult& result) {
                   if (FBMainMenu* me = self.get()) me->ShareCallBack(error, result);
                 });
}

void FBMainMenu::ShareCallBack(const std::string& error, const DialogResult& result) {
  if (!error.empty()) return;
  // A dialog closed without sharing shared nothing: no tag, no message.
  if (!result.present || result.cancelled) return;
  // The tag differs from the one ApiShare sets, which keeps the dialog and the direct post apart.
  PushNotificator::setPushTag("FBSh", "1");
  gameConfigs::jarToast("Successfully shared..!");
}

// ---------------------------------------------------------------- Util

std::string Util::GetPictureURL(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                                const std::optional<std::string>& type) {
  // The bare g opens the query, so each optional part can begin with "&". With "me", 128 and 128
  // this gives "/me/picture?g&width=128&height=128&redirect=false".
  std::string url = "/" + facebookID + "/picture?g";
  if (width) url += "&width=" + std::to_string(*width);
  if (height) url += "&height=" + std::to_string(*height);
  if (type) url += "&type=" + *type;
  // redirect=false asks for an answer that holds the picture's address instead of the picture
  // itself, which is what DeserializePictureURLString reads.
  return url + "&redirect=false";
}

void Util::GetFriendList(const std::vector<json>& list, bool isInvitable) {
  for (const json& f : list) {
    const std::string id = textOf(member(f, "id"));
    // The id is later put into request paths, so an entry whose id fails the check is left out
    // altogether.
    if (id.empty() || !engine::platform::validGraphId(id) || id == "me") {
      engine::log::warning("social: skipped a friend whose id is not digits and '_'");
      continue;
    }
    // friendsIds is shared by both kinds of list, so an id is taken once and stays in the list
    // that named it first.
    if (contains(friendsIds, id)) continue;
    friendsIds.push_back(id);
    FriendsDetails d{id, textOf(member(f, "first_name")), ""};
    // A friend without a picture entry is still listed, with an empty address.
    if (const json* pic = member(f, "picture"))
      if (const json* data = member(*pic, "data")) d.ImageURL = textOf(member(*data, "url"));
    if (isInvitable) {
      FBMainMenu::InvitableFriends.push_back(d);
    } else {
      FBMainMenu::PlayingFriends.push_back(d);
      FBMainMenu::AppFriendIds.push_back(id);
    }
  }
}

std::vector<RequestData> Util::DeserializeRequests(const std::string& setOfRequests) {
  std::vector<RequestData> out;
  json answer = json::parse(setOfRequests, nullptr, false);
  const json* data = member(answer, "data");
  if (!data || !data->is_array()) {
    engine::log::warning("social: the requests answer holds no list of requests; none are listed");
    return out;
  }
  for (const json& e : *data) {
    const std::string message = textOf(member(e, "message"));
    // Invitations carry nothing to send or accept, so they are dropped before their ids are looked
    // at.
    if (message.find("Invite") != std::string::npos) continue;
    const std::string id = textOf(member(e, "id"));
    const json* from = member(e, "from");
    const std::string senderId = trimmed(from ? textOf(member(*from, "id")) : "");
    // Both ids go into request paths: anything but digits and '_' could point a call elsewhere.
    if (!engine::platform::validGraphId(id) || id == "me" ||
        (!senderId.empty() && (!engine::platform::validGraphId(senderId) || senderId == "me"))) {
      engine::log::warning("social: skipped a request whose ids are not digits and '_'");
      continue;
    }
    // Only the part before the first "_" is kept: "123_456" becomes "123", and an id without one
    // stays whole. RemovedRequestIDS holds ids in this short form, so the comparison must use it
    // too.
    const std::string cut = id.substr(0, id.find('_'));
    if (cut.empty() || contains(FBMainMenu::RemovedRequestIDS, cut)) continue;
    out.push_back({message, cut, from ? textOf(member(*from, "name")) : "", senderId});
  }
  return out;
}

std::map<std::string, std::string> Util::DeserializeJSONProfile(const std::string& response) {
  std::map<std::string, std::string> out;
  json answer = json::parse(response, nullptr, false);
  // The first name is the only profile field read; without it the map stays empty and the caller
  // uses an empty name.
  if (const json* name = member(answer, "first_name"); name && name->is_string()) out["first_name"] = name->get<std::string>();
  return out;
}

std::vector<json> Util::DeserializeJSONFriends(const std::string& response, bool isInvitable) {
  json answer = json::parse(response, nullptr, false);
  const json* list = member(answer, isInvitable ? "invitable_friends" : "friends");
  const json* data = list ? member(*list, "data") : nullptr;
  if (!data || !data->is_array()) return {};
  // The entries are copied out, because data points into the parsed answer, which ends with this
  // function.
  return std::vector<json>(data->begin(), data->end());
}

std::optional<std::string> Util::DeserializePictureURLString(const std::string& response) {
  json answer = json::parse(response, nullptr, false);
  const json* data = member(answer, "data");
  const json* url = data ? member(*data, "url") : nullptr;
  // nullopt covers a failed parse, a missing field and a value that is no text alike;
  // LoadPictureAPI passes it on to its caller.
  if (!url || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}
