#pragma once
// The web analytics client. With a collection address set, each hit is POSTed as one JSON object to
// "<address>/collect" through the engine's HTTP layer, the tracking key in the "X-Tracking-Key" header
// (masked in every log); a failed hit is logged and dropped. With none, a local stand-in takes the hits:
// each is appended as one JSON line to "analytics.jsonl" in the data folder. Either way the hits are kept
// in memory for tests. The anonymous client id (16 hexadecimal characters) is made once and kept in
// "analytics_client_id" in the data folder, so it stays the same from run to run. The tracking key is a
// setting; it is never logged or written with the hits.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

struct AnalyticsHit {
  std::string category, action, label;
  int64_t value = -1;
};

class WebAnalytics {
 public:
  static void configure(const std::string& trackingKey, const std::string& collectAddress = "");
  static bool configured();
  // The JSON object of one hit, as sent and as written by the stand-in.
  static std::string hitJson(const AnalyticsHit& hit);
  // Hits sent to the collection address whose answer has not come yet.
  static int inFlight();
  static const std::string& clientId();
  static void logEvent(const std::string& category, const std::string& action, const std::string& label = "",
                       int64_t value = -1);
  static const std::vector<AnalyticsHit>& hits();
  static void reset();
};

}  // namespace engine::platform
