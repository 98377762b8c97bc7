#pragma once
// The social network client: login with permissions, the access token, graph calls (GET, POST, DELETE
// with text parameters, answering raw JSON text), app requests and the share dialog. One interface, two
// clients: HttpSocialClient talks HTTP+JSON to a Graph-like server at a configured address (protocol in
// social/README.md); StandInSocialClient is used when none is set and never logs in unless a test lets it.
//
// Every call answers exactly once, on the main thread, in a later frame (dropped when no engine runs).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace engine::platform {

struct SocialToken {
  std::string userId;
  std::string token;  // never logged, never put in a URL
  std::vector<std::string> permissions;
  bool has(const std::string& permission) const;
};

struct SocialLoginResult {
  std::string error;       // not empty: the login failed
  bool cancelled = false;  // the player closed the login
  std::string raw;         // the raw answer text; empty when nothing came
};

// An app request: a message to friends (lives asked or sent, invitations).
struct AppRequest {
  std::string message;
  std::string actionType;  // "send", "askfor" or empty
  std::string objectId;
  std::vector<std::string> to;
  std::string data;
  std::string title;
  int maxRecipients = 0;  // 0: no limit
};

// The result of a dialog (app request or share): "request" (or "postId") present on success, "cancelled"
// when the player closed it.
struct DialogResult {
  bool present = false;  // false: no result at all
  bool cancelled = false;
  std::string request;  // the request id made, or the post id of a share
  std::vector<std::string> to;
};

struct ShareContent {
  std::string link, title, description, picture;
};

namespace social_error {
inline constexpr const char* NotLoggedIn = "NotLoggedIn";
inline constexpr const char* BadAddress = "BadAddress";
inline constexpr const char* BadPath = "BadPath";
inline constexpr const char* BadAnswer = "BadAnswer";
inline constexpr const char* Network = "NetworkError";
inline constexpr const char* Offline = "Offline";
}  // namespace social_error

class SocialClient {
 public:
  using GraphDone = std::function<void(const std::string& error, const std::string& raw)>;
  using DialogDone = std::function<void(const std::string& error, const DialogResult& result)>;

  virtual ~SocialClient() = default;

  // Initialisation: `done` runs once ready; `hidden` is told when the client covers (false) or uncovers
  // (true) the game.
  virtual void init(std::function<void()> done, std::function<void(bool shown)> hidden) = 0;
  virtual bool isLoggedIn() const = 0;
  virtual const SocialToken& token() const = 0;
  // Read or publish permissions; asking for more while logged in adds to the token's permissions.
  virtual void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialLoginResult&)> done) = 0;
  virtual void logOut() = 0;
  // A graph call: method GET, POST or DELETE; `path` starts with '/', may carry a query ("?a=b&c"), every
  // key and value of which is URL-encoded here; `params` go in the query (GET) or the form body.
  virtual void graph(const std::string& method, const std::string& path, const HttpFields& params, GraphDone done) = 0;
  virtual void appRequest(const AppRequest& request, DialogDone done) = 0;
  virtual void share(const ShareContent& content, DialogDone done) = 0;

  // The HTTP client for an address, the stand-in when it is empty.
  static std::unique_ptr<SocialClient> make(const std::string& address);
};

// True for a graph path that names an object by an id of digits and '_' ("/123_456") or "me" and a fixed
// edge: only such paths leave the client, so no answer can steer a call elsewhere.
bool validGraphId(const std::string& id);

// Used when no social server is set: initialises, never logs in on its own (a login answers cancelled),
// and every graph call or dialog fails as Offline. Tests may log a player in.
class StandInSocialClient : public SocialClient {
 public:
  void init(std::function<void()> done, std::function<void(bool shown)> hidden) override;
  bool isLoggedIn() const override { return loggedIn_; }
  const SocialToken& token() const override { return token_; }
  void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialLoginResult&)> done) override;
  void logOut() override;
  void graph(const std::string& method, const std::string& path, const HttpFields& params, GraphDone done) override;
  void appRequest(const AppRequest& request, DialogDone done) override;
  void share(const ShareContent& content, DialogDone done) override;

  // Tests: the next logins succeed with this token.
  void allowLogin(SocialToken token);

 private:
  bool loggedIn_ = false;
  bool allowed_ = false;
  SocialToken token_;
  SocialToken allowedToken_;
};

}  // namespace engine::platform
