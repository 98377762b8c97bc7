#pragma once
// The push-notification client. There is no push service here: the stand-in records its initialisation
// (application id and sender number, both settings of the caller) and the in-app alert switch, keeps the
// player tags (in memory and in "push_tags.json" in the data folder), and hands notifications that its
// transport reports to the handler given at initialisation, on the main thread in a later frame. The
// default transport reports none; a real service, or a test, installs its own. Nothing else can reach
// the handler, so notification data is only ever acted on as the client delivers it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine::platform {

using PushData = std::map<std::string, std::string>;

struct PushNotification {
  std::string message;
  std::optional<PushData> data;
  // The app was in the foreground when it came.
  bool isActive = false;
};

class PushTransport {
 public:
  virtual ~PushTransport() = default;
  // Notifications received or opened since the last call.
  virtual std::vector<PushNotification> take() { return {}; }
};

class PushClient {
 public:
  using Handler = std::function<void(const std::string& message, const std::optional<PushData>& data, bool isActive)>;
  static void init(const std::string& appId, const std::string& senderNumber, Handler handler);
  static bool initialised();
  // The application id as given, for checking the set-up; never logged.
  static const std::string& appId();
  static const std::string& senderNumber();
  static void enableInAppAlerts(bool on);
  static bool inAppAlerts();
  static void sendTag(const std::string& key, const std::string& value);
  static std::optional<std::string> tag(const std::string& key);
  static void clearTags();
  static void installTransport(std::unique_ptr<PushTransport> transport);
  static void reset();
};

class PushClientSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  void onFrame() override;
};

}  // namespace engine::platform
