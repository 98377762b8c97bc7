/*
 * Holds the push set-up, tags, handler and transport in one shared state. Each frame the system
 * takes what the transport reports and passes it to the handler. Tags follow a separate path: they
 * are loaded from a JSON file on first use and the whole file is rewritten at each change through
 * sendTag.
 */
#include "engine/platform/PushClient.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::platform {

namespace {
struct State {
  std::string appId, senderNumber;
  PushClient::Handler handler;
  bool initialised = false;
  bool inAppAlerts = true;
  std::map<std::string, std::string> tags;
  bool tagsLoaded = false;
  std::unique_ptr<PushTransport> transport;
};
State& state() {
  static State s;
  return s;
}
std::filesystem::path tagsFile() { return Application::persistentDataPath() / "push_tags.json"; }

void loadTags() {
  auto& s = state();
  if (s.tagsLoaded) return;
  // Set before reading, so a missing or unreadable file is not tried again on every tag call.
  s.tagsLoaded = true;
  std::ifstream in(tagsFile());
  if (!in) return;
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    log::warning("push tags file unreadable; starting without tags");
    return;
  }
  for (auto& [k, v] : doc.items())
    if (v.is_string()) s.tags[k] = v.get<std::string>();
}
}  // namespace

void PushClient::init(const std::string& appId, const std::string& senderNumber, Handler handler) {
  auto& s = state();
  s.appId = appId;
  s.senderNumber = senderNumber;
  s.handler = std::move(handler);
  s.initialised = true;
  // Installing a transport makes the same request, so the two calls may come in either order. Both
  // skip it when no engine exists.
  if (Engine::exists()) Engine::current().system<PushClientSystem>();
}
bool PushClient::initialised() { return state().initialised; }
const std::string& PushClient::appId() { return state().appId; }
const std::string& PushClient::senderNumber() { return state().senderNumber; }
void PushClient::enableInAppAlerts(bool on) { state().inAppAlerts = on; }
bool PushClient::inAppAlerts() { return state().inAppAlerts; }

void PushClient::sendTag(const std::string& key, const std::string& value) {
  // Loading first matters because the file is then truncated and written from memory; tags stored
  // by an earlier run would otherwise be lost.
  loadTags();
  auto& s = state();
  s.tags[key] = value;
  std::ofstream out(tagsFile(), std::ios::trunc);
  if (out) out << nlohmann::json(s.tags).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> PushClient::tag(const std::string& key) {
  loadTags();
  auto it = state().tags.find(key);
  if (it == state().tags.end()) return std::nullopt;
  return it->second;
}

void PushClient::clearTags() {
  state().tags.clear();
  // Marking the tags as loaded stops the next lookup from reading the old ones back. The file
  // itself stays as it is until the next sendTag overwrites it.
  state().tagsLoaded = true;
}

void PushClient::installTransport(std::unique_ptr<PushTransport> transport) {
  state().transport = std::move(transport);
  if (Engine::exists()) Engine::current().system<PushClientSystem>();
}

void PushClient::reset() { state() = State{}; }

void PushClientSystem::onFrame() {
  auto& s = state();
  // Leaving before take() matters: notifications stay with the transport until there is a handler
  // to receive them.
  if (!s.transport || !s.handler) return;
  for (const auto& n : s.transport->take()) s.handler(n.message, n.data, n.isActive);
}

}  // namespace engine::platform
