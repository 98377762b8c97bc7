/*
 * Simulates the game services around one process-wide State. load() fills it from the JSON file
 * once, and store() writes back the signed-in flag and the saved games; achievements, scores and
 * request counts live in memory only. Requests that answer queue a function through later(), and
 * GameServicesSystem::onFrame() runs the queue. Signing out and loading a saved game therefore
 * test the signed-in state when the answer runs, not when the request is made.
 */
#include "engine/platform/GameServices.h"

#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace engine::platform {

namespace {
constexpr const char* kLocalPlayer = "Player";

struct State {
  bool loaded = false;
  bool signedIn = false;
  bool available = true;
  bool savedGamesShowing = false;
  std::map<std::string, std::vector<uint8_t>> savedGames;
  std::map<std::string, std::pair<std::string, std::time_t>> savedGameInfo;  // description, modified
  std::vector<std::string> achievements;
  std::vector<GameServices::Score> scores;
  GameServices::Asked asked;
  // Answers due on the next frame, in the order asked.
  std::vector<std::function<void()>> due;
};
State& state() {
  static State s;
  return s;
}
std::filesystem::path stateFile() { return Application::persistentDataPath() / "game_services.json"; }

void load() {
  auto& s = state();
  if (s.loaded) return;
  // Set before reading, so a missing or unreadable file is not tried again on every call.
  s.loaded = true;
  std::ifstream in(stateFile());
  if (!in) return;
  // Parsing without exceptions: broken text yields a discarded value, which is not an object and
  // so ends in the warning below.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    log::warning("game services file unreadable; starting signed out without saved games");
    return;
  }
  s.signedIn = doc.value("signedIn", false);
  if (auto games = doc.find("savedGames"); games != doc.end() && games->is_object())
    for (auto& [name, data] : games->items()) {
      if (!data.is_array()) continue;
      std::vector<uint8_t> bytes;
      for (auto& b : data)
        if (b.is_number_unsigned() && b.get<unsigned>() <= 255) bytes.push_back(static_cast<uint8_t>(b.get<unsigned>()));
      s.savedGames[name] = std::move(bytes);
    }
  if (auto info = doc.find("savedGameInfo"); info != doc.end() && info->is_object())
    for (auto& [name, entry] : info->items()) {
      if (!entry.is_object()) continue;
      auto d = entry.find("description");
      auto m = entry.find("modified");
      // An entry needs both a text description and an integer time; otherwise it is skipped, and
      // its saved game simply has no stamp.
      if (d == entry.end() || !d->is_string() || m == entry.end() || !m->is_number_integer()) continue;
      s.savedGameInfo[name] = {d->get<std::string>(), static_cast<std::time_t>(m->get<int64_t>())};
    }
}

void store() {
  auto& s = state();
  nlohmann::json doc{{"signedIn", s.signedIn}, {"savedGames", nlohmann::json::object()}};
  // The bytes become a JSON array of numbers, such as [0,255], which is the form load() reads.
  for (auto& [name, data] : s.savedGames) doc["savedGames"][name] = data;
  doc["savedGameInfo"] = nlohmann::json::object();
  for (auto& [name, info] : s.savedGameInfo)
    doc["savedGameInfo"][name] = {{"description", info.first}, {"modified", static_cast<int64_t>(info.second)}};
  const auto file = stateFile();
  const auto temp = std::filesystem::path(file).concat(".tmp");
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) return;
    // Replaces invalid UTF-8 in a name or description, where the default handler would throw.
    out << doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
}

void later(std::function<void()> answer) {
  // Without an engine the answer stays queued until onFrame() next runs.
  state().due.push_back(std::move(answer));
  if (Engine::exists()) Engine::current().system<GameServicesSystem>();
}
}  // namespace

bool GameServices::isSignedIn() {
  load();
  return state().signedIn;
}

void GameServices::authenticate(bool silent) {
  load();
  auto& s = state();
  ++(silent ? s.asked.silentSignIns : s.asked.signIns);
  // Availability is settled at the time of the request; changing it before the answer runs does
  // not alter the result.
  if (!s.available) {
    later([] { authenticationFailed.raise("game services unavailable"); });
    return;
  }
  later([] {
    // The flag is set and stored before the event, so handlers already see the player signed in.
    state().signedIn = true;
    store();
    authenticationSucceeded.raise(kLocalPlayer);
  });
}

void GameServices::signOut() {
  load();
  ++state().asked.signOuts;
  later([] {
    // Two sign-outs in one frame raise signedOut once. A sign-in queued before a sign-out has
    // already taken effect here, as answers run in order.
    if (!state().signedIn) return;
    state().signedIn = false;
    store();
    signedOut.raise();
  });
}

void GameServices::showAchievements() { ++state().asked.achievements; }
void GameServices::showLeaderboard() { ++state().asked.leaderboards; }

void GameServices::showSavedGames() {
  ++state().asked.savedGames;
  // Signed out, the request is counted but no screen opens, so chooseSavedGame() returns false.
  state().savedGamesShowing = isSignedIn();
}

bool GameServices::chooseSavedGame(const std::string& name) {
  auto& s = state();
  if (!s.savedGamesShowing) return false;
  // One showing allows one choice. The name is not checked against the saved games.
  s.savedGamesShowing = false;
  later([name] { savedGameChosen.raise(name); });
  return true;
}

void GameServices::loadSavedGame(const std::string& name) {
  load();
  ++state().asked.loads;
  later([name] {
    auto& s = state();
    if (!s.signedIn) return;
    auto it = s.savedGames.find(name);
    if (it == s.savedGames.end()) return;
    // A copy, so a handler that rewrites this saved game or resets the state does not change the
    // data other handlers receive.
    const std::vector<uint8_t> data = it->second;
    savedGameLoaded.raise(name, data);
  });
}

void GameServices::writeSavedGame(const std::string& name, const std::vector<uint8_t>& data,
                                  const std::string& description) {
  load();
  auto& s = state();
  // Signed out, the write is dropped. Otherwise it takes effect at once, without waiting for a
  // frame.
  if (!s.signedIn) return;
  s.savedGames[name] = data;
  s.savedGameInfo[name] = {description, WallClock::now()};
  store();
}

std::optional<std::time_t> GameServices::savedGameModified(const std::string& name) {
  load();
  auto it = state().savedGameInfo.find(name);
  if (it == state().savedGameInfo.end()) return std::nullopt;
  return it->second.second;
}

std::string GameServices::savedGameDescription(const std::string& name) {
  load();
  auto it = state().savedGameInfo.find(name);
  return it == state().savedGameInfo.end() ? std::string() : it->second.first;
}

void GameServices::unlockAchievement(const std::string& id, bool) {
  // Repeats are kept: unlocking the same id twice lists it twice.
  if (isSignedIn()) state().achievements.push_back(id);
}

void GameServices::submitScore(const std::string& leaderboardId, int64_t score, const std::string& tag) {
  if (isSignedIn()) state().scores.push_back({leaderboardId, score, tag});
}

const std::vector<std::string>& GameServices::unlockedAchievements() { return state().achievements; }
const std::vector<GameServices::Score>& GameServices::submittedScores() { return state().scores; }

void GameServices::setAvailable(bool available) { state().available = available; }
const GameServices::Asked& GameServices::asked() { return state().asked; }

void GameServices::reset() {
  // Drops queued answers and clears the loaded flag, so the next load() reads the file again; the
  // file itself is untouched.
  state() = State{};
  authenticationSucceeded.clear();
  authenticationFailed.clear();
  signedOut.clear();
  savedGameChosen.clear();
  newSavedGameRequested.clear();
  savedGameLoaded.clear();
}

void GameServicesSystem::onFrame() {
  // Taken out first because an answer may call later(), and growing the vector during the loop
  // would invalidate it. New answers wait for the next run.
  auto due = std::move(state().due);
  state().due.clear();
  for (auto& answer : due) answer();
}

}  // namespace engine::platform
