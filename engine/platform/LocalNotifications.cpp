/*
 * Keeps reminders in one process-wide list that is read from a JSON file on first use and written
 * back whole when one is scheduled or cancelled. Scheduling and listing first load the list and
 * then drop reminders that are due, so callers see only future ones.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace engine::platform {

namespace {
struct State {
  bool loaded = false;
  std::vector<LocalNotification> list;
};
State& state() {
  static State s;
  return s;
}
std::filesystem::path file() { return Application::persistentDataPath() / "local_notifications.json"; }

void load() {
  auto& s = state();
  if (s.loaded) return;
  // Set before reading, so a missing or unreadable file is tried once and the list then starts
  // empty.
  s.loaded = true;
  std::ifstream in(file());
  if (!in) return;
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_array()) {
    log::warning("local notifications file unreadable; starting without reminders");
    return;
  }
  for (const auto& n : doc) {
    // Asking for a missing field yields JSON null, which fails the type test, so a damaged entry
    // is skipped without an exception and the rest still load.
    if (!n.is_object() || !n.value("id", nlohmann::json()).is_number_integer() ||
        !n.value("text", nlohmann::json()).is_string() || !n.value("fireAt", nlohmann::json()).is_number_integer())
      continue;
    const int id = n["id"].get<int>();
    if (id > 0) s.list.push_back({id, n["text"].get<std::string>(), n["fireAt"].get<std::time_t>()});
  }
}

void store() {
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& n : state().list) doc.push_back({{"id", n.id}, {"text", n.text}, {"fireAt", n.fireAt}});
  std::ofstream out(file(), std::ios::trunc);
  // The replace handler substitutes invalid UTF-8; the default one would throw.
  if (out) out << doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  else log::warning("local notifications could not be stored");
}

void dropPassed() {
  const std::time_t now = WallClock::now();
  // A reminder due exactly now counts as passed. The file is not rewritten here.
  std::erase_if(state().list, [now](const LocalNotification& n) { return n.fireAt <= now; });
}
}  // namespace

int LocalNotifications::schedule(const std::string& text, int seconds) {
  if (seconds <= 0) return 0;
  load();
  dropPassed();
  auto& list = state().list;
  int id = 1;
  // One above the highest id still listed: 2 and 5 give 6, an empty list gives 1. An id can
  // therefore return once its reminder is gone.
  for (const auto& n : list) id = std::max(id, n.id + 1);
  list.push_back({id, text, WallClock::now() + seconds});
  store();
  return id;
}

void LocalNotifications::cancel(int id) {
  load();
  if (std::erase_if(state().list, [id](const LocalNotification& n) { return n.id == id; })) store();
}

std::vector<LocalNotification> LocalNotifications::scheduled() {
  load();
  dropPassed();
  auto list = state().list;
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
  return list;
}

void LocalNotifications::reset() { state() = State{}; }

}  // namespace engine::platform
