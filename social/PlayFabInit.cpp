#include "social/PlayFabInit.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"
#include "engine/platform/WebAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "social/FBMainMenu.h"
#include "social/GetPlayFabData.h"

using engine::PlayerPrefs;
using engine::platform::BackendLogin;

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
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
  auto* init = holder->addComponent<PlayFabInit>();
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

PlayFabHandler* PlayFabInit::handler() {
  if (auto* own = gameObject()->getComponent<PlayFabHandler>()) return own;
  return PlayFabHandler::Instance();
}

std::string PlayFabInit::PlayfabID() const {
  auto* h = const_cast<PlayFabInit*>(this)->handler();
  return h ? h->playFabId : std::string();
}

PlayFabHandler::Pairs& PlayFabInit::LocalPlayerData() {
  static PlayFabHandler::Pairs none;
  PlayFabHandler* h = handler();
  return h ? h->playerData : none;
}

engine::platform::BackendClient& PlayFabInit::client() {
  if (!client_) client_ = engine::platform::BackendClient::make(backendAddress);
  return *client_;
}

void PlayFabInit::setClient(std::unique_ptr<engine::platform::BackendClient> client) { client_ = std::move(client); }

std::string PlayFabInit::GetCustomerID() {
  std::string id = PlayerPrefs::getString(customIdKey, "");
  if (id.empty()) {
    id = ("T" + engine::platform::WebAnalytics::clientId()).substr(0, 15);
    PlayerPrefs::setString(customIdKey, id);
    PlayerPrefs::save();
  }
  return id;
}

void PlayFabInit::signedInAs(const std::string& playFabId) {
  if (PlayFabHandler* h = handler()) {
    h->playFabId = playFabId;
    h->flush();  // writes made before sign-in go out now, in order
  }
}

void PlayFabInit::Login() {
  engine::Ref<PlayFabInit> self(this);
  client().loginWithCustomId(playFabTitleId, GetCustomerID(), true, [self](const std::string& error, const BackendLogin& login) {
    PlayFabInit* me = self.get();
    if (!me) return;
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
                             me->signedInAs(login.playFabId);
                             // A new account reads empty and the merge gives it all of the device's
                             // progress; an existing one merges both ways.
                             me->syncAll();
                           });
}

void PlayFabInit::syncAll() {
  IsGettingSyncData = true;
  if (PlayFabHandler* h = handler()) h->GetPlayerData({}, "");
  engine::notBuiltYet("PlayFabInit.GetFacebookFriends");
}

void PlayFabInit::SaveMailID(const std::string& mailId) {
  if (PlayFabHandler* h = handler()) h->SetPlayerData({"Email"}, {mailId});
}
