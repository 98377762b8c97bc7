#pragma once
// The backend client for a real server: JSON POSTs to "<address>/client/<operation>" through the engine's
// HTTP layer (protocol in social/README.md). The address must be http or https, else every call answers
// BadAddress. The session ticket of the latest login goes in the "X-Session-Ticket" header (masked in
// logs, like the access token in bodies). Requests time out; one that gets no answer, a 5xx or a 429 is
// tried again up to `maxAttempts` times in all, after 1 s, then 2 s, ... of engine time. Answers are
// bounded in size and checked field by field; anything else answers BadAnswer and changes nothing.
#include <memory>

#include "engine/platform/BackendClient.h"

namespace engine::platform {

class HttpBackendClient : public BackendClient {
 public:
  static constexpr int maxAttempts = 3;
  static constexpr double firstBackoffSeconds = 1;
  static constexpr float connectTimeoutSeconds = 5;
  static constexpr float timeoutSeconds = 15;

  explicit HttpBackendClient(std::string address);

  void loginWithCustomId(const std::string& titleId, const std::string& customId, bool create,
                         Done<BackendLogin> done) override;
  void loginWithSocial(const std::string& titleId, const std::string& accessToken, bool create,
                       Done<BackendLogin> done) override;
  void linkSocial(const std::string& accessToken, Done<Nothing> done) override;
  void getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                   Done<PlayerData> done) override;
  void updateUserData(const PlayerData& data, DataPermission permission, Done<Nothing> done) override;
  void getFriends(Done<std::vector<BackendFriend>> done) override;

  struct Session;

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace engine::platform
