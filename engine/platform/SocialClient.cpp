/*
 * Chooses the social client for an address and implements the offline one. The offline client
 * changes its login state inside the call, but reports every result through BackendAnswerSystem. A
 * login succeeds only after allowLogin has supplied a token; graph calls and dialogs answer
 * Offline whatever the login state.
 */
#include "engine/platform/SocialClient.h"

#include <algorithm>

#include "engine/platform/BackendClient.h"
#include "engine/platform/HttpSocialClient.h"

namespace engine::platform {

bool SocialToken::has(const std::string& permission) const {
  return std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

std::unique_ptr<SocialClient> SocialClient::make(const std::string& address) {
  if (address.empty()) return std::make_unique<StandInSocialClient>();
  return std::make_unique<HttpSocialClient>(address);
}

bool validGraphId(const std::string& id) {
  if (id == "me") return true;
  if (id.empty() || id.size() > BackendLimits::maxIdLength) return false;
  // Compares against ASCII digits directly, so the locale has no influence. "123_456" passes,
  // while "12/3" and "12?x" do not.
  return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

void StandInSocialClient::init(std::function<void()> done, std::function<void(bool)>) {
  BackendAnswerSystem::later([done] {
    if (done) done();
  });
}

void StandInSocialClient::allowLogin(SocialToken token) {
  allowed_ = true;
  allowedToken_ = std::move(token);
}

void StandInSocialClient::logIn(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> done) {
  if (allowed_) {
    loggedIn_ = true;
    // A token already held is kept, so permissions gathered by earlier logins survive until logOut
    // empties it.
    if (token_.token.empty()) token_ = allowedToken_;
    // Adds only permissions that are both requested and allowed. If the held token has A and the
    // allowed one has A and B, asking for B and C adds B alone.
    for (const auto& p : permissions)
      if (!token_.has(p) && allowedToken_.has(p)) token_.permissions.push_back(p);
  }
  SocialLoginResult result;
  result.cancelled = !allowed_;
  result.raw = allowed_ ? "{\"access_token\":\"***\"}" : "{\"cancelled\":true}";
  BackendAnswerSystem::later([done, result] {
    if (done) done(result);
  });
}

void StandInSocialClient::logOut() {
  loggedIn_ = false;
  token_ = {};
}

// The arguments are ignored, so even a malformed path is answered with Offline.
void StandInSocialClient::graph(const std::string&, const std::string&, const HttpFields&, GraphDone done) {
  BackendAnswerSystem::later([done] {
    if (done) done(social_error::Offline, "");
  });
}

void StandInSocialClient::appRequest(const AppRequest&, DialogDone done) {
  BackendAnswerSystem::later([done] {
    if (done) done(social_error::Offline, {});
  });
}

void StandInSocialClient::share(const ShareContent&, DialogDone done) {
  BackendAnswerSystem::later([done] {
    if (done) done(social_error::Offline, {});
  });
}

}  // namespace engine::platform
