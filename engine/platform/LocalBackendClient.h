#pragma once
// The backend stand-in used when no server address is set: accounts, social links and player data kept in
// "backend.sqlite" in the data folder (SQL with bound parameters only), so progress written to the backend
// survives restarts offline. There is no social service here: an access token stands for the social
// identity itself, and no account has friends. Answers come on a later frame through BackendAnswerSystem.
// A database that cannot be opened leaves every call answering ServerError, with one warning.
#include <filesystem>

#include "engine/platform/BackendClient.h"

struct sqlite3;

namespace engine::platform {

class LocalBackendClient : public BackendClient {
 public:
  // The database file: "backend.sqlite" in the data folder unless given.
  explicit LocalBackendClient(std::filesystem::path file = {});
  ~LocalBackendClient() override;
  LocalBackendClient(const LocalBackendClient&) = delete;
  LocalBackendClient& operator=(const LocalBackendClient&) = delete;

  void loginWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                         Done<BackendLogin> done) override;
  void loginWithSocial(const std::string& titleId, const std::string& accessToken, bool create,
                       Done<BackendLogin> done) override;
  void linkSocial(const std::string& accessToken, Done<Nothing> done) override;
  void getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                   Done<PlayerData> done) override;
  void updateUserData(const PlayerData& data, DataPermission permission, Done<Nothing> done) override;
  void getFriends(Done<std::vector<BackendFriend>> done) override;

 private:
  bool open();
  // Finds or makes the account bound to (kind, title, identity).
  std::string login(const char* kind, const std::string& titleId, const std::string& identity, bool create,
                    BackendLogin& out);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool tried_ = false;
  std::string account_;
  std::string title_;
};

}  // namespace engine::platform
