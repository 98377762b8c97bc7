/*
 * Records analytics events in memory and passes each on as a JSON object, either by HTTP POST or
 * to a local file. logEvent picks the route by the collection address alone, while configured()
 * looks only at the key. All calls share one static state, and the client id that goes into each
 * hit is loaded or made the first time a hit is encoded.
 */
#include "engine/platform/WebAnalytics.h"

#include <cctype>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

namespace engine::platform {

namespace {
struct State {
  std::string key;
  std::string address;
  int inFlight = 0;
  std::string clientId;
  std::vector<AnalyticsHit> hits;
};
State& state() {
  static State s;
  return s;
}

// The parameter of the loop is unsigned because std::isxdigit is undefined for negative char
// values. Upper-case digits pass too, though new ids are written in lower case.
bool isClientId(const std::string& text) {
  if (text.size() != 16) return false;
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}
}  // namespace

void WebAnalytics::configure(const std::string& trackingKey, const std::string& collectAddress) {
  state().key = trackingKey;
  state().address = collectAddress;
  while (!state().address.empty() && state().address.back() == '/') state().address.pop_back();
}
int WebAnalytics::inFlight() { return state().inFlight; }
bool WebAnalytics::configured() { return !state().key.empty(); }

// Looks in memory, then in the file, and only then makes a new id. File content that isn't a valid
// id is overwritten. If the file can't be written, the new id still holds in memory, but the next
// run makes another.
const std::string& WebAnalytics::clientId() {
  auto& s = state();
  if (!s.clientId.empty()) return s.clientId;
  const auto file = Application::persistentDataPath() / "analytics_client_id";
  std::string stored;
  if (std::ifstream in(file); in) std::getline(in, stored);
  if (isClientId(stored)) return s.clientId = stored;
  // The id only has to be anonymous and stable, not reproducible from the game's seed.
  std::random_device device;
  std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  // Each digit uses up the lowest 4 bits, so 16 digits use all 64; bits ending in 0x2f start the
  // id with "f2".
  for (uint64_t bits = gen(); id.size() < 16; bits >>= 4) id += hex[bits & 15];
  if (std::ofstream out(file, std::ios::trunc); out) out << id << '\n';
  else log::warning("the analytics client id could not be stored");
  return s.clientId = id;
}

void WebAnalytics::logEvent(const std::string& category, const std::string& action, const std::string& label,
                            int64_t value) {
  auto& s = state();
  s.hits.push_back({category, action, label, value});
  const std::string json = hitJson(s.hits.back());
  if (!s.address.empty()) {
    // Counted before the post, so the callback's decrement always has its matching increment.
    ++s.inFlight;
    WebRequest::post(s.address + "/collect", json,
                     {{"Content-Type", "application/json"}, {"X-Tracking-Key", s.key}}, [](WebRequest& r) {
                       --state().inFlight;
                       if (!r.succeeded()) log::warning("analytics hit not taken: " + r.error());
                     });
    return;
  }
  std::ofstream out(Application::persistentDataPath() / "analytics.jsonl", std::ios::app);
  if (out) out << json << '\n';
}

// Reads the time during the call, as AnalyticsHit carries none; encoding the same hit again later
// can give a different "time".
std::string WebAnalytics::hitJson(const AnalyticsHit& hit) {
  nlohmann::json line{{"cid", clientId()}, {"t", "event"},   {"ec", hit.category},
                      {"ea", hit.action},  {"el", hit.label}, {"ev", hit.value}, {"time", Time::time}};
  // The indent of -1 keeps the object on one line, which the line-per-hit file depends on. Invalid
  // UTF-8 is replaced; the default handler would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const std::vector<AnalyticsHit>& WebAnalytics::hits() { return state().hits; }

void WebAnalytics::reset() { state() = State{}; }

}  // namespace engine::platform
