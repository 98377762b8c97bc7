#include "engine/platform/WebGet.h"

#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

namespace engine::platform {

namespace {
struct Pending {
  WebGet::Done done;
  int64_t frame;
};
struct State {
  std::vector<WebGet::Recorded> recorded;
  std::vector<Pending> pending;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void WebGet::send(const std::string& baseAddress, const std::string& path, const HttpFields& query, Done done) {
  if (!baseAddress.empty()) {
    WebRequest::get(Http::withQuery(baseAddress + path, query), {}, [done](WebRequest& r) {
      if (done) done(r.succeeded(), r.error());
    });
    return;
  }
  auto& s = state();
  s.recorded.push_back({path, query});
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& [k, v] : query) fields.push_back(k);
  if (std::ofstream out(Application::persistentDataPath() / "web_get.jsonl", std::ios::app); out)
    out << nlohmann::json{{"path", path}, {"fields", fields}}.dump(-1, ' ', false,
                                                                    nlohmann::json::error_handler_t::replace)
        << '\n';
  // Without an engine no frame will come to deliver an answer, so the request is recorded and
  // nothing is queued.
  if (!Engine::exists()) return;
  s.pending.push_back({std::move(done), Time::frameCount});
  Engine::current().system<WebGetStandInSystem>();
}

const std::vector<WebGet::Recorded>& WebGet::recorded() { return state().recorded; }
void WebGet::reset() { state() = State{}; }

void WebGetStandInSystem::onFrame() {
  auto& s = state();
  std::vector<Pending> due, later;
  // Strictly earlier frames only: a request sent in frame 10 is answered in frame 11 at the
  // soonest.
  for (auto& p : s.pending) (p.frame < Time::frameCount ? due : later).push_back(std::move(p));
  // Stored back before the callbacks run, since a callback may call send and append to this very
  // list.
  s.pending = std::move(later);
  for (auto& p : due)
    if (p.done) p.done(true, "");
}

}  // namespace engine::platform
