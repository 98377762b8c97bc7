#pragma once
// A GET to a web service whose address is a setting. With an address, the request goes out through the
// engine's HTTP layer; with none, a local stand-in takes it: it records the path and the query (in memory
// for tests; the path and the field names only in "web_get.jsonl" in the data folder, as field values may
// be personal) and answers success. Either way the answer comes once, on the main thread, in a later frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/Http.h"

namespace engine::platform {

struct WebGet {
  using Done = std::function<void(bool ok, const std::string& error)>;
  struct Recorded {
    std::string path;
    HttpFields query;
  };
  static void send(const std::string& baseAddress, const std::string& path, const HttpFields& query, Done done);
  static const std::vector<Recorded>& recorded();
  static void reset();
};

class WebGetStandInSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  void onFrame() override;
};

}  // namespace engine::platform
