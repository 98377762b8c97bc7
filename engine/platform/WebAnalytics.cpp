#include "engine/platform/WebAnalytics.h"

#include <cctype>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::platform {

namespace {
struct State {
  std::string key;
  std::string clientId;
  std::vector<AnalyticsHit> hits;
};
State& state() {
  static State s;
  return s;
}

bool isClientId(const std::string& text) {
  if (text.size() != 16) return false;
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}
}  // namespace

void WebAnalytics::configure(const std::string& trackingKey) { state().key = trackingKey; }
bool WebAnalytics::configured() { return !state().key.empty(); }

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
  for (uint64_t bits = gen(); id.size() < 16; bits >>= 4) id += hex[bits & 15];
  if (std::ofstream out(file, std::ios::trunc); out) out << id << '\n';
  else log::warning("the analytics client id could not be stored");
  return s.clientId = id;
}

void WebAnalytics::logEvent(const std::string& category, const std::string& action, const std::string& label,
                            int64_t value) {
  auto& s = state();
  s.hits.push_back({category, action, label, value});
  nlohmann::json line{{"cid", clientId()}, {"t", "event"},   {"ec", category},
                      {"ea", action},      {"el", label},   {"ev", value}, {"time", Time::time}};
  std::ofstream out(Application::persistentDataPath() / "analytics.jsonl", std::ios::app);
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

const std::vector<AnalyticsHit>& WebAnalytics::hits() { return state().hits; }

void WebAnalytics::reset() { state() = State{}; }

}  // namespace engine::platform
