#pragma once
// The social client for a Graph-like server at a configured address, through the engine's HTTP layer
// (protocol in social/README.md). The address must be http or https, else every call answers BadAddress.
// The access token goes only in the "Authorization: Bearer" header (masked in logs), never in a URL.
// Graph paths are checked: "/<id>[/<edge>]" with an id of digits and '_' or "me"; the query's keys and
// values and every parameter are URL-encoded here. Answers are bounded in size.
#include <memory>
#include <string>

#include "engine/platform/SocialClient.h"

namespace engine::platform {

class HttpSocialClient : public SocialClient {
 public:
  static constexpr float connectTimeoutSeconds = 5;
  static constexpr float timeoutSeconds = 15;
  static constexpr int64_t maxAnswerBytes = 1024 * 1024;

  explicit HttpSocialClient(std::string address);

  void init(std::function<void()> done, std::function<void(bool shown)> hidden) override;
  bool isLoggedIn() const override;
  const SocialToken& token() const override;
  void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialLoginResult&)> done) override;
  void logOut() override;
  void graph(const std::string& method, const std::string& path, const HttpFields& params, GraphDone done) override;
  void appRequest(const AppRequest& request, DialogDone done) override;
  void share(const ShareContent& content, DialogDone done) override;

  // The URL a graph call goes to, or empty when the path is refused (tests).
  std::string graphUrl(const std::string& method, const std::string& path, const HttpFields& params) const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::platform
