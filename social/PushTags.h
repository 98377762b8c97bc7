#pragma once
// The push-notification service's player tags (segments are picked by them, "COINS" among them). There is
// no push service in this build: the tags are only kept here, as they would last have been sent.
#include <map>
#include <optional>
#include <string>

class PushTags {
 public:
  static void SendTag(const std::string& key, const std::string& value);
  // The last value sent under the key.
  static std::optional<std::string> tag(const std::string& key);
  static void resetStatics();

 private:
  static inline std::map<std::string, std::string> tags_;
};
