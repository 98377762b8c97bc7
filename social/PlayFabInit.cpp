/*
 * Drives the sign-in and two walks over the friends through one backend client. Login hands the
 * account id to the handler and, when the social layer is logged in, goes on to LinkWithFacebook;
 * a refused link falls back to LoginWithFacebook, and both ways end in syncAll. That reads the own
 * data and the friends list, whose answer starts GetFinishedLevels. GetFinishedLevels and
 * GetLevelScore each move one friend further per call and share CurrentIndex, and scores are held
 * back until an unlocked-levels walk has ended. The callbacks hold a Ref to the component and do
 * nothing once it is gone.
 */
#include "social/PlayFabInit.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "social/FBMainMenu.h"
#include "social/FriendsList.h"
#include "social/GetPlayFabData.h"
#include "social/GetPlayFabFriendData.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"

using engine::PlayerPrefs;
using engine::platform::BackendLogin;

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  // getenv gives null for an unset variable, and a string must not be built from null.
  return v ? v : "";
}
}  // namespace

PlayFabInit* PlayFabInit::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<PlayFabInit>(true);
  return instance_.get();
}

PlayFabInit* PlayFabInit::ensure() {
  if (PlayFabInit* found = Instance()) return found;
  engine::GameObject* holder = engine::GameObject::create("PlayFab");
  engine::dontDestroyOnLoad(holder);
  holder->addComponent<PlayFabHandler>();
  holder->addComponent<GetPlayFabData>();
  holder->addComponent<GetPlayFabFriendData>();
  auto* init = holder->addComponent<PlayFabInit>();
  // Both settings must be in place before start runs Login: client() chooses its client from the
  // address once and then keeps it.
  init->backendAddress = env("MATCH3_BACKEND_URL");
  init->playFabTitleId = env("MATCH3_BACKEND_TITLE");
  return init;
}

void PlayFabInit::awake() {
  if (!instance_) instance_ = this;
}

void PlayFabInit::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

// Nothing else signs in: the run's sign-in starts with the component.
void PlayFabInit::start() { Login(); }

void PlayFabInit::resetStatics() { instance_ = nullptr; }

// The handler on the same object comes before the scene's one; the result is null when neither
// exists, which callers check.
PlayFabHandler* PlayFabInit::handler() {
  if (auto* own = gameObject()->getComponent<PlayFabHandler>()) return own;
  return PlayFabHandler::Instance();
}

std::string PlayFabInit::PlayfabID() const {
  auto* h = const_cast<PlayFabInit*>(this)->handler();
  return h ? h->playFabId : std::string();
}

PlayFabHandler::Pairs& PlayFabInit::LocalPlayerData() {
  // Static, so the returned reference stays valid after the call when there is no handler.
  static PlayFabHandler::Pairs none;
  PlayFabHandler* h = handler();
  return h ? h->playerData : none;
}

engine::platform::BackendClient& PlayFabInit::client() {
  // Made on first use, so a client given through setClient before that is used instead and the
  // address is never read.
  if (!client_) client_ = engine::platform::BackendClient::make(backendAddress);
  return *client_;
}

void PlayFabInit::setClient(std::unique_ptr<engine::platform::BackendClient> client) { client_ = std::move(client); }

std::string PlayFabInit::GetCustomerID() {
  std::string id = PlayerPrefs::getString(customIdKey, "");
  if (id.empty()) {
    id = ("T" + engine::platform::WebAnalytics::clientId()).substr(0, 15);
    PlayerPrefs::setString(customIdKey, id);
    // Saved at once, because a later run reaches the same backend account only with the same id.
    PlayerPrefs::save();
  }
  return id;
}

void PlayFabInit::signedInAs(const std::string& playFabId) {
  if (PlayFabHandler* h = handler()) {
    // The id must be set before flush, which sends nothing while it is empty.
    h->playFabId = playFabId;
    h->flush();  // writes made before sign-in go out now, in order
  }
}

void PlayFabInit::Login() {
  engine::Ref<PlayFabInit> self(this);
  client().loginWithCustomId(playFabTitleId, GetCustomerID(), true, [self](const std::string& error, const BackendLogin& login) {
    PlayFabInit* me = self.get();
    if (!me) return;
    // After a failed first sign-in the account id stays empty, so writes keep waiting in the
    // outbox and reads ask nothing.
    if (!error.empty()) {
      engine::log::warning("backend sign-in failed: " + error);
      return;
    }
    me->SessionTicket = login.sessionTicket;
    me->signedInAs(login.playFabId);
    engine::log::info("backend: signed in");
    if (FBMainMenu::IsLoggedIn) me->LinkWithFacebook();
  });
}

void PlayFabInit::LinkWithFacebook() {
  // A link joins the social account to a signed-in backend account, so without an account id there
  // is nothing to link to.
  if (PlayfabID().empty()) return;
  engine::Ref<PlayFabInit> self(this);
  client().linkSocial(FBMainMenu::AccessToken, [self](const std::string& error, const auto&) {
    PlayFabInit* me = self.get();
    if (!me) return;
    if (!error.empty()) {
      engine::log::info("backend link refused (" + error + "); signing in with the social account");
      me->LoginWithFacebook();
      return;
    }
    engine::log::info("Linked Successfully");
    me->syncAll();
  });
}

void PlayFabInit::LoginWithFacebook() {
  engine::Ref<PlayFabInit> self(this);
  client().loginWithSocial(playFabTitleId, FBMainMenu::AccessToken, true,
                           [self](const std::string& error, const BackendLogin& login) {
                             PlayFabInit* me = self.get();
                             if (!me) return;
                             if (!error.empty()) {
                               engine::log::warning("backend social sign-in failed: " + error);
                               return;
                             }
                             // The social account can be another one than the custom id's, so the
                             // handler's id is replaced before the data is read.
                             me->signedInAs(login.playFabId);
                             // A new account reads empty and the merge gives it all of the device's
                             // progress; an existing one merges both ways.
                             me->syncAll();
                           });
}

void PlayFabInit::syncAll() {
  // Set before the read, because the read's answer checks this flag to decide whether to start the
  // merge.
  IsGettingSyncData = true;
  if (PlayFabHandler* h = handler()) h->GetPlayerData({}, "");
  GetFacebookFriends();
}

// ---------------------------------------------------------------- friends' progress

std::string PlayFabInit::levelScoreKey() { return "level" + std::to_string(TeskLevelParserXML::currentLevel); }

PlayFabFBFriend* PlayFabInit::currentFriend() {
  // Covers the time before the first friends answer, the resting index -1 and the step past the
  // last friend. The pointer is good only until the list is filled again.
  if (!PlayerFBFriends || CurrentIndex < 0 || CurrentIndex >= static_cast<int>(PlayerFBFriends->size())) return nullptr;
  return &(*PlayerFBFriends)[static_cast<size_t>(CurrentIndex)];
}

namespace {
// The friend's name as the social layer knows it.
std::string socialName(const std::string& socialId) {
  // The name table comes first, then the list of playing friends; an empty result means the name
  // is not known yet.
  if (auto it = FBMainMenu::PlayerNames.find(socialId); it != FBMainMenu::PlayerNames.end()) return it->second;
  for (const auto& f : FBMainMenu::PlayingFriends)
    if (f.ID == socialId) return f.FirstName;
  return "";
}
}  // namespace

void PlayFabInit::GetFacebookFriends() {
  engine::Ref<PlayFabInit> self(this);
  client().getFriends([self](const std::string& error, const std::vector<engine::platform::BackendFriend>& list) {
    PlayFabInit* me = self.get();
    if (!me) return;
    if (!error.empty()) {
      engine::log::info("backend friends list failed: " + error);
      return;
    }
    // Counts the whole answer, including entries skipped below, so it can be larger than the size
    // of PlayerFBFriends.
    me->TotalFriendsCount = static_cast<int>(list.size());
    // Starts a fresh list, so a second answer does not add the same friends twice.
    me->PlayerFBFriends.emplace();
    for (const auto& f : list) {
      // The social id names pictures and graph paths later: only ids of digits and '_' are kept.
      if (f.socialId.empty() || !engine::platform::validGraphId(f.socialId) || f.socialId == "me") continue;
      PlayFabFBFriend record;
      record.FacebookID = f.socialId;
      record.Name = socialName(f.socialId);
      if (record.Name.empty()) FBMainMenu::Instance()->AddProfilePic(f.socialId);
      record.PlayFabID = f.playFabId;
      me->PlayerFBFriends->push_back(record);
    }
    // GetFinishedLevels steps the index before using it, so -1 makes it begin with friend 0.
    me->CurrentIndex = -1;
    if (GetPlayFabFriendData* reader = GetPlayFabFriendData::Instance())
      reader->CurrentRequest = GetPlayFabFriendData::DataStatus::LEVELS_UNLOCKED;
    me->GetFinishedLevels();
  });
}

// With two friends kept, the first call asks for index 0 and the second for index 1. The third
// finds index 2 past the end, puts the index back to -1 and lets the score walk run. An empty list
// ends on the first call.
void PlayFabInit::GetFinishedLevels() {
  ++CurrentIndex;
  if (PlayFabFBFriend* f = currentFriend()) {
    if (GetPlayFabFriendData* reader = GetPlayFabFriendData::Instance()) {
      reader->CurrentRequest = GetPlayFabFriendData::DataStatus::LEVELS_UNLOCKED;
      reader->GetPlayerData({StoreManager::levelsUnlockedStr}, f->PlayFabID);
    }
    return;
  }
  CurrentIndex = -1;
  isGettingFriendsData = false;
  ShowFriendsOnConnect();
}

void PlayFabInit::ShowFriendsOnConnect() {
  if (FBMainMenu::ShoouldShowScores) FBMainMenu::ShoouldShowScores = false;
}

void PlayFabInit::GetLevelScore() {
  if (isGettingFriendsData) {
    engine::log::info("Getting friends data");
    return;
  }
  // A forced hide stops the walk once: the flag is used up here, and the next call begins again
  // with the first friend.
  if (ShouldForceHide) {
    CurrentIndex = -1;
    ShouldForceHide = false;
    return;
  }
  GetPlayFabFriendData* reader = GetPlayFabFriendData::Instance();
  if (reader) reader->CurrentRequest = GetPlayFabFriendData::DataStatus::LEVEL_SCORE;
  // Works like the unlocked-levels walk, one friend per call; the board is shown only when the
  // step runs past the last friend.
  ++CurrentIndex;
  if (PlayFabFBFriend* f = currentFriend()) {
    if (reader) reader->GetPlayerData({levelScoreKey()}, f->PlayFabID);
    return;
  }
  if (FriendsList* board = FriendsListInstance.get()) board->ShowFriends();
  CurrentIndex = -1;
}

void PlayFabInit::showScoresOn(FriendsList* board) {
  if (!board) return;
  board->DestroyProfilePics();
  // Set before GetLevelScore, which with an empty friends list shows this board within the same
  // call.
  FriendsListInstance = board;
  CurrentIndex = -1;
  if (FBMainMenu::IsLoggedIn) {
    if (engine::GameObject* message = board->LoadingText.get()) message->setActive(true);
  }
  GetLevelScore();
}

void PlayFabInit::SaveMailID(const std::string& mailId) {
  // "Email" is no public key, so the handler writes it as private data.
  if (PlayFabHandler* h = handler()) h->SetPlayerData({"Email"}, {mailId});
}
