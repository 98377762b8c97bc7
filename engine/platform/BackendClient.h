#pragma once
// The backend player-data service: accounts signed in by a custom id or a social access token, social
// identities linked to an account, per-account key/value player data (each value public, readable by
// friends, or private), and the friends list. One interface, two clients: HttpBackendClient talks
// HTTP+JSON to a server at a configured address (protocol in social/README.md); LocalBackendClient keeps
// the accounts in "backend.sqlite" in the data folder, so the game plays offline.
//
// Every call answers exactly once, on the main thread, in a later frame: an empty error on success, else
// a short error code (see the constants). The client keeps the session of its latest successful login;
// data calls before any login answer NotLoggedIn.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine::platform {

using PlayerData = std::map<std::string, std::string>;

enum class DataPermission { Public, Private };

struct BackendLogin {
  std::string playFabId;
  std::string sessionTicket;
  bool newlyCreated = false;
};

struct BackendFriend {
  std::string playFabId;
  std::string socialId;
};

namespace backend_error {
inline constexpr const char* NotLoggedIn = "NotLoggedIn";
inline constexpr const char* AccountNotFound = "AccountNotFound";
inline constexpr const char* LinkedAccountAlreadyClaimed = "LinkedAccountAlreadyClaimed";
inline constexpr const char* InvalidRequest = "InvalidRequest";
inline constexpr const char* BadAddress = "BadAddress";
inline constexpr const char* BadAnswer = "BadAnswer";
inline constexpr const char* Network = "NetworkError";
inline constexpr const char* Server = "ServerError";
}  // namespace backend_error

// Bounds of what a client accepts (and the local one stores).
struct BackendLimits {
  static constexpr size_t maxIdLength = 128;
  static constexpr size_t maxTicketLength = 4096;
  static constexpr size_t maxKeyLength = 128;
  static constexpr size_t maxValueLength = 16 * 1024;
  static constexpr size_t maxKeys = 2000;
  static constexpr size_t maxFriends = 5000;
  static constexpr int64_t maxAnswerBytes = 4 * 1024 * 1024;
};

class BackendClient {
 public:
  template <class T>
  using Done = std::function<void(const std::string& error, const T& result)>;
  struct Nothing {};

  virtual ~BackendClient() = default;

  virtual void loginWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                                 Done<BackendLogin> done) = 0;
  virtual void loginWithSocial(const std::string& titleId, const std::string& accessToken, bool create,
                               Done<BackendLogin> done) = 0;
  // Links the social identity of the token to the signed-in account. LinkedAccountAlreadyClaimed when it
  // belongs to another account; success when it is already this account's.
  virtual void linkSocial(const std::string& accessToken, Done<Nothing> done) = 0;
  // The listed keys (all when empty) of an account (empty id: the own). Another account's private
  // values are never answered.
  virtual void getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                           Done<PlayerData> done) = 0;
  virtual void updateUserData(const PlayerData& data, DataPermission permission, Done<Nothing> done) = 0;
  // Accounts whose social identity is a social friend of the own.
  virtual void getFriends(Done<std::vector<BackendFriend>> done) = 0;

  // A client for the address: the HTTP one when it is set, the local stand-in when it is empty.
  static std::unique_ptr<BackendClient> make(const std::string& address);
};

// True when the text fits the bounds of a player-data key or value.
bool validDataKey(const std::string& key);
bool validDataValue(const std::string& value);

// Answers due on a later frame: the local stand-in and refused HTTP calls go through it.
class BackendAnswerSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  // Runs the answer in the first frame after this one (dropped when no engine runs).
  static void later(std::function<void()> answer);
  // Runs the answer once `seconds` of unscaled time have passed, at the earliest in the next frame.
  static void after(double seconds, std::function<void()> answer);
  void onFrame() override;

 private:
  struct Due {
    std::function<void()> answer;
    int64_t frame;
    double at;
  };
  std::vector<Due> due_;
};

}  // namespace engine::platform
