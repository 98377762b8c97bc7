#pragma once
// The push-notification service's player tags (segments are picked by them, "COINS" among them), sent
// through the push client.
#include <optional>
#include <string>

class PushTags {
 public:
  static void SendTag(const std::string& key, const std::string& value);
  // The last value sent under the key.
  static std::optional<std::string> tag(const std::string& key);
  static void resetStatics();
};
