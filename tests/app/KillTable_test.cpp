// Nothing is lost on a kill: for each way the game pays or grants, the action runs in a child process that is
// killed with SIGKILL (no close, no exit handlers) at one moment of it: in the middle of the frame that made
// the change, right after that frame, and for actions spanning frames in between and after their end. The
// data folder is then read back as the next start would, and what was paid must agree with what was
// granted, and the disk must hold exactly what the last finished frame held.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "app/GameSession.h"
#include "board/BoardTestKit.h"
#include "board/TeskLevelParserXML.h"
#include "economy/BoosterPopups.h"
#include "economy/BoosterStatus.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/BuyLives.h"
#include "economy/CountTimer.h"
#include "economy/DownLoadReward.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/PlayTimeGift.h"
#include "economy/Spinit.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/TargetPopup.h"
#include "scenes/Scenes.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/PlayFabHandler.h"
#include "social/PlayFabInit.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

// A stored value as text, whatever its type; "-" when absent.
std::string shown(const std::string& key) {
  if (!PlayerPrefs::hasKey(key)) return "-";
  const std::string none = "\x01";
  if (std::string s = PlayerPrefs::getString(key, none); s != none) return s;
  if (int i = PlayerPrefs::getInt(key, INT_MIN); i != INT_MIN) return std::to_string(i);
  return std::to_string(PlayerPrefs::getFloat(key));
}

Snapshot snapshot(const std::vector<std::string>& keys) {
  Snapshot s;
  for (const auto& k : keys) s[k] = shown(k);
  return s;
}

std::string text(const Snapshot& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + "\x1f";
  return out;
}

Snapshot parse(const std::string& line) {
  Snapshot s;
  std::stringstream in(line);
  std::string pair;
  while (std::getline(in, pair, '\x1f'))
    if (const auto eq = pair.find('='); eq != std::string::npos) s[pair.substr(0, eq)] = pair.substr(eq + 1);
  return s;
}

int number(const Snapshot& s, const std::string& key, int absent = 0) {
  const auto it = s.find(key);
  if (it == s.end() || it->second == "-") return absent;
  try {
    return std::stoi(it->second);
  } catch (const std::exception&) {
    return INT_MIN;
  }
}

bool present(const Snapshot& s, const std::string& key) {
  const auto it = s.find(key);
  return it != s.end() && it->second != "-";
}

// Where in the action the child dies.
enum class Moment {
  InTheFrame,     // the frame that made the first change, before it ends
  AfterTheFrame,  // right after that frame
  MidWay,         // a second into what follows the first change
  AfterTheEnd,    // right after the frame of the last change
};

const char* name(Moment m) {
  switch (m) {
    case Moment::InTheFrame: return "in the frame of the change";
    case Moment::AfterTheFrame: return "right after the frame of the change";
    case Moment::MidWay: return "mid-way";
    case Moment::AfterTheEnd: return "right after the last change";
  }
  return "";
}

// The child's side: it tells the parent, one line each, its data folder, what must be on disk when it dies,
// what its memory held then, or why it could not get there.
class Child {
 public:
  explicit Child(int fd) : fd_(fd) {}
  void say(const std::string& tag, const std::string& line) {
    const std::string all = tag + " " + line + "\n";
    if (write(fd_, all.data(), all.size()) != static_cast<ssize_t>(all.size())) _exit(3);
  }
  [[noreturn]] void fail(const std::string& why) {
    say("fail", why);
    _exit(2);
  }
  void need(bool ok, const std::string& what) {
    if (!ok) fail(what);
  }
  [[noreturn]] static void die() {
    std::raise(SIGKILL);
    for (;;) pause();
  }

 private:
  int fd_;
};

// Runs `start` on the first frame's update, and on every frame's lateUpdate (after the frame's routines, named
// calls and tweens) looks whether the watched keys changed; with `killInFrame` it kills the process there,
// in the middle of that frame, before the frame's commit.
class Watcher : public engine::Component {
 public:
  std::function<void()> start;
  std::function<void()> lateCheck;
  void update() override {
    if (auto f = std::exchange(start, nullptr)) f();
  }
  void lateUpdate() override {
    if (lateCheck) lateCheck();
  }
};

// The game of one case, built in the child: its harness and what it watches.
struct Game {
  harness::Harness* h = nullptr;
  std::unique_ptr<kit::BoardRun> run;  // the in-level cases' own harness
  std::unique_ptr<harness::Harness> own;
};

struct KillCase {
  const char* path;
  std::vector<std::string> keys;  // what the action pays and grants
  // In the child: builds the game and stores the values before the action.
  std::function<void(Game&, Child&)> setUp;
  // In the child, inside a frame: the action, as the game's button or clock starts it.
  std::function<void(Game&, Child&)> act;
  // How many separate frames change the keys (a spin: the bet, then the win).
  int changes = 1;
  // On what is read back: the payment and the grant agree.
  std::function<bool(const Snapshot&)> agree;
  // On what is read back after the end: the action did pay and grant.
  std::function<bool(const Snapshot&)> done;
  double bound = 30;  // simulated seconds the action may take to its last change
};

struct Outcome {
  bool killed = false;
  std::string failure;
  fs::path data;
  Snapshot mustBeOnDisk, memory;
};

Outcome runKilled(const KillCase& c, Moment moment) {
  int fds[2];
  if (pipe(fds) != 0) return {false, "no pipe", {}, {}, {}};
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Child child(fds[1]);
    Game game;
    c.setUp(game, child);
    harness::Harness& h = *game.h;
    child.say("data", h.dataFolder().string());
    PlayerPrefs::save();  // what the set-up stored is on disk
    h.frames(1);
    Snapshot committed = snapshot(c.keys);
    child.need(committed == snapshot(c.keys), "the set-up is not settled");
    int changesSeen = 0;
    auto* watcher = GameObject::create("KillTableWatcher")->addComponent<Watcher>();
    watcher->start = [&] { c.act(game, child); };
    watcher->lateCheck = [&] {
      if (moment != Moment::InTheFrame) return;
      if (Snapshot now = snapshot(c.keys); now != committed) {
        child.say("disk", text(committed));
        child.say("memory", text(now));
        Child::die();
      }
    };
    const int frames = static_cast<int>(c.bound / h.stepSeconds());
    int sinceFirst = -1;
    for (int i = 0; i < frames; ++i) {
      h.frames(1);
      Snapshot now = snapshot(c.keys);
      if (now != committed) {
        ++changesSeen;
        committed = now;
        if (changesSeen == 1) sinceFirst = 0;
      }
      const bool dieNow = (moment == Moment::AfterTheFrame && changesSeen >= 1) ||
                          (moment == Moment::AfterTheEnd && changesSeen >= c.changes) ||
                          (moment == Moment::MidWay && sinceFirst >= static_cast<int>(1.0 / h.stepSeconds()));
      if (dieNow) {
        child.say("disk", text(committed));
        child.say("memory", text(now));
        Child::die();
      }
      if (sinceFirst >= 0) ++sinceFirst;
    }
    child.fail("the action made " + std::to_string(changesSeen) + " of its " + std::to_string(c.changes) +
               " changes in " + std::to_string(c.bound) + " s");
  }
  close(fds[1]);
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome out;
  out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  std::stringstream lines(all);
  for (std::string line; std::getline(lines, line);) {
    const auto space = line.find(' ');
    const std::string tag = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (tag == "data") out.data = rest;
    if (tag == "fail") out.failure = rest;
    if (tag == "disk") out.mustBeOnDisk = parse(rest);
    if (tag == "memory") out.memory = parse(rest);
  }
  if (!out.killed && out.failure.empty()) out.failure = "the child ended without being killed (status " + std::to_string(status) + ")";
  return out;
}

// What the next start reads from the folder.
Snapshot readBack(const fs::path& folder, const std::vector<std::string>& keys) {
  PlayerPrefs::open(folder);
  Snapshot s = snapshot(keys);
  PlayerPrefs::close();
  return s;
}

// What the local backend took, as "backend:<key>" entries (read beside the preferences, never compared with the
// child's memory).
Snapshot backendTook(const fs::path& folder) {
  Snapshot s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder / "backend.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM data", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        s["backend:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return s;
}

// The value is waiting in the outbox or the backend has it.
bool reachesTheBackend(const Snapshot& s, const std::string& key, const std::string& value) {
  if (const auto it = s.find("backend:" + key); it != s.end() && it->second == value) return true;
  const auto outbox = nlohmann::json::parse(s.count(PlayFabHandler::pendingKey) ? s.at(PlayFabHandler::pendingKey) : "",
                                            nullptr, false);
  if (!outbox.is_array()) return false;
  for (const auto& batch : outbox)
    if (batch.is_object() && batch.contains(key) && batch[key] == value) return true;
  return false;
}

// A number of a stored JSON array, or -1.
int element(const Snapshot& s, const std::string& key, size_t index) {
  const auto it = s.find(key);
  const auto array = nlohmann::json::parse(it == s.end() ? "" : it->second, nullptr, false);
  return array.is_array() && index < array.size() && array[index].is_number_integer() ? array[index].get<int>() : -1;
}

// ---- the games the cases play in ----

void resetAll() {
  app::GameSession::resetStatics();
  PlayTimeGift::resetStatics();
  Spinit::resetStatics();
}

// The newer map, the first-visit reward either due or taken.
void onTheMap(Game& g, const std::function<void()>& store) {
  resetAll();
  g.own = std::make_unique<harness::Harness>(1, 0.02f);
  g.h = g.own.get();
  scenes::registerAll(g.h->engine());
  store();
  g.h->engine().loadScene("LevelSelection");
  g.h->advance(1);
}

// A small level on the in-level scene, play started.
void inALevel(Game& g, const std::function<void()>& store, int number = 1, const kit::Attrs& attrs = {}) {
  resetAll();
  kit::Level lv;
  lv.number = number;
  lv.attrs = attrs;
  lv.panels = "00000 / 00000 / 00000 / 00000 / 00000";
  g.run = std::make_unique<kit::BoardRun>(lv);
  g.h = &g.run->h();
  store();
  g.h->frames(2);
}

// The button of that name: anywhere, or under `within` when given.
engine::Button* buttonOf(Child& c, const std::string& name, const GameObject* within = nullptr) {
  GameObject* found = nullptr;
  if (!within) {
    found = GameObject::find(name);
  } else {
    std::vector<engine::Transform*> open{within->transform()};
    while (!open.empty() && !found) {
      engine::Transform* t = open.back();
      open.pop_back();
      if (t->gameObject()->name == name && t->gameObject() != within) found = t->gameObject();
      for (engine::Transform* k : t->children()) open.push_back(k);
    }
  }
  c.need(found != nullptr, "no " + name);
  auto* b = found->getComponent<engine::Button>();
  c.need(b != nullptr, name + " is no button");
  return b;
}

const std::string& kCoins = StoreManager::KEY_COINS;

// What the scenes leave out for the cases that do not test them: the first-visit reward taken, the booster
// announcements seen.
void usualMap() {
  PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, "claimed");
  for (const std::string& k : StoreManager::BoosterUnlockStrings) PlayerPrefs::setInt(k, 1);
}

std::vector<KillCase> cases() {
  std::vector<KillCase> all;
  const std::time_t t0 = 1'800'000'000;
  const std::string startText = engine::platform::WallClock::localDateText(t0);

  all.push_back({
      .path = "the first-visit reward",
      .keys = {kCoins, StoreManager::GOT_REWARD_PREF},
      .setUp = [](Game& g, Child& c) {
        onTheMap(g, [] { for (const std::string& k : StoreManager::BoosterUnlockStrings) PlayerPrefs::setInt(k, 1); });
        g.h->advance(1);
        c.need(DownLoadReward::Instance() && DownLoadReward::Instance()->isOpen(), "the reward did not open");
      },
      .act = [](Game&, Child& c) { buttonOf(c, "ClaimButton")->onClick.invoke(); },
      .agree = [](const Snapshot& s) {
        return present(s, StoreManager::GOT_REWARD_PREF) ? number(s, kCoins) == 100 : number(s, kCoins) == 0;
      },
      .done = [](const Snapshot& s) { return present(s, StoreManager::GOT_REWARD_PREF); },
  });

  all.push_back({
      .path = "the lives clock's tick",
      .keys = {SETTINGUTILS::LIVES_KEY, CountTimer::COUNTER_TIME},
      .setUp = [t0](Game& g, Child&) {
        resetAll();
        g.own = std::make_unique<harness::Harness>(1, 0.02f);
        g.h = g.own.get();
        engine::platform::WallClock::fix(t0);
        PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 3);
        PlayerPrefs::setString(CountTimer::COUNTER_TIME, engine::platform::WallClock::localDateText(t0 - 100));
        CountTimer::Instance()->SetDefaults();
        g.h->advance(1);
      },
      // The period runs out: the next tick grants a life and starts the next period.
      .act = [t0](Game&, Child&) { engine::platform::WallClock::fix(t0 + CountTimer::TimeToGetLife); },
      .agree = [t0](const Snapshot& s) {
        const int lives = number(s, SETTINGUTILS::LIVES_KEY);
        const auto at = engine::platform::WallClock::parseLocalDateText(s.at(CountTimer::COUNTER_TIME));
        return at && ((lives == 3 && *at == t0 - 100) || (lives == 4 && *at == t0 + CountTimer::TimeToGetLife));
      },
      .done = [](const Snapshot& s) { return number(s, SETTINGUTILS::LIVES_KEY) == 4; },
  });

  all.push_back({
      .path = "the lives credited for the time away at start",
      .keys = {SETTINGUTILS::LIVES_KEY, CountTimer::COUNTER_TIME},
      .setUp = [t0](Game& g, Child&) {
        resetAll();
        g.own = std::make_unique<harness::Harness>(1, 0.02f);
        g.h = g.own.get();
        engine::platform::WallClock::fix(t0);
        PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 1);
        PlayerPrefs::setString(CountTimer::COUNTER_TIME,
                               engine::platform::WallClock::localDateText(t0 - 2 * CountTimer::TimeToGetLife - 100));
      },
      .act = [](Game&, Child&) { CountTimer::Instance()->SetDefaults(); },
      .agree = [t0](const Snapshot& s) {
        const int lives = number(s, SETTINGUTILS::LIVES_KEY);
        const auto at = engine::platform::WallClock::parseLocalDateText(s.at(CountTimer::COUNTER_TIME));
        return at && ((lives == 1 && *at == t0 - 2 * CountTimer::TimeToGetLife - 100) || (lives == 3 && *at == t0 - 100));
      },
      .done = [](const Snapshot& s) { return number(s, SETTINGUTILS::LIVES_KEY) == 3; },
  });

  all.push_back({
      .path = "the in-level booster pack",
      .keys = {kCoins, StoreManager::inboosterkey},
      .setUp = [](Game& g, Child& c) {
        inALevel(g, [] {
          PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 14);
          StoreManager::saveBoosterArray({0, 1, 0, 0, 1, 1, 0, 0});
          StoreManager::SaveCoins(120);
          engine::setActive(WinningConditions::obj->AllBoosters, true);
        });
        c.need(BoosterStrip::obj.get() != nullptr, "no booster strip");
        BrixRelay::isStabled = true;
        Extrapack_btns::tap(StoreManager::LOLYPOP);
        g.h->advance(0.5);
        c.need(BoosterBuyPanel::Instance() && BoosterBuyPanel::Instance()->isOpen(), "the buy panel did not open");
      },
      .act = [](Game&, Child& c) { buttonOf(c, "Buy", BoosterBuyPanel::Instance()->gameObject())->onClick.invoke(); },
      .agree = [](const Snapshot& s) {
        const auto packs = nlohmann::json::parse(s.at(StoreManager::inboosterkey), nullptr, false);
        const int lollipops = packs.is_array() && !packs.empty() && packs[0].is_number_integer() ? packs[0].get<int>() : -1;
        const int coins = number(s, kCoins);
        return (coins == 120 && lollipops == 0) || (coins == 120 - StoreManager::lolypop_amt && lollipops == 3);
      },
      .done = [](const Snapshot& s) { return number(s, kCoins) == 120 - StoreManager::lolypop_amt; },
  });

  all.push_back({
      .path = "the pre-level booster",
      .keys = {kCoins, StoreManager::BOOSTER_KEY1},
      .setUp = [](Game& g, Child& c) {
        onTheMap(g, [] {
          usualMap();
          PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 12);
          StoreManager::SaveCoins(30);
        });
        TargetPopup* popup = TargetPopup::Instance();
        c.need(popup != nullptr, "no start popup");
        TeskLevelParserXML::currentLevel = 1;
        popup->Open(0);
        g.h->advance(1.5);
        BoosterStatus* first = nullptr;
        for (BoosterStatus* b : BoosterStatus::all())
          if (b->BoosterIndex == 0) first = b;
        c.need(first != nullptr, "no first pre-level booster");
        harness::clickUI(first->gameObject());
        g.h->advance(1.5);
        c.need(BoosterPopup::Instance() && BoosterPopup::Instance()->isOpen(), "the booster popup did not open");
      },
      .act = [](Game&, Child& c) { buttonOf(c, "Buy", BoosterPopup::Instance()->gameObject())->onClick.invoke(); },
      .agree = [](const Snapshot& s) {
        const int coins = number(s, kCoins), held = number(s, StoreManager::BOOSTER_KEY1);
        return (coins == 30 && held == 0) || (coins == 30 - StoreManager::BoostersAmt[0] && held == 3);
      },
      .done = [](const Snapshot& s) { return number(s, StoreManager::BOOSTER_KEY1) == 3; },
  });

  all.push_back({
      .path = "the play-time gift",
      .keys = {kCoins, PlayTimeGift::GIFTS_WON, PlayTimeGift::PLAY_TIME},
      .setUp = [](Game& g, Child& c) {
        onTheMap(g, [] {
          usualMap();
          StoreManager::SaveCoins(10);
          PlayerPrefs::setInt(PlayTimeGift::GIFTS_WON, 0);
          PlayerPrefs::setInt(PlayTimeGift::PLAY_TIME, 25);
        });
        c.need(PlayTimeGift::claimingInProcess, "the gift is not ready");
      },
      .act = [](Game&, Child& c) { buttonOf(c, "ClaimNow")->onClick.invoke(); },
      .agree = [](const Snapshot& s) {
        const int coins = number(s, kCoins), won = number(s, PlayTimeGift::GIFTS_WON);
        const int played = number(s, PlayTimeGift::PLAY_TIME);
        return (coins == 10 && won == 0 && played == 25) || (coins == 60 && won == 1 && played == 0);
      },
      .done = [](const Snapshot& s) { return number(s, PlayTimeGift::GIFTS_WON) == 1; },
  });

  // The bet is paid and the spin counted as the wheel starts; the win is paid as it stops.
  all.push_back({
      .path = "the spin wheel's bet and win",
      .keys = {kCoins, Spinit::SPIN_COUNT_KEY},
      .setUp = [](Game& g, Child& c) {
        onTheMap(g, [] {
          usualMap();
          StoreManager::SaveCoins(100);
          PlayerPrefs::setInt(Spinit::SPIN_COUNT_KEY, 1);
        });
        buttonOf(c, "SpinWheelBtn")->onClick.invoke();
        g.h->advance(2);
      },
      .act = [](Game&, Child& c) { buttonOf(c, "SpinButton")->onClick.invoke(); },
      .changes = 2,
      .agree = [](const Snapshot& s) {
        const int coins = number(s, kCoins), spins = number(s, Spinit::SPIN_COUNT_KEY);
        // Before the spin, or the bet taken with the spin counted (and any win on top).
        return (coins == 100 && spins == 1) || (coins >= 95 && spins == 2);
      },
      .done = [](const Snapshot& s) { return number(s, Spinit::SPIN_COUNT_KEY) == 2; },
      .bound = 60,
  });

  all.push_back({
      .path = "the lives page's purchase",
      .keys = {kCoins, SETTINGUTILS::LIVES_KEY},
      .setUp = [t0](Game& g, Child& c) {
        onTheMap(g, [t0] {
          usualMap();
          engine::platform::WallClock::fix(t0);
          StoreManager::SaveCoins(250);
          PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 0);
          PlayerPrefs::setString(CountTimer::COUNTER_TIME, engine::platform::WallClock::localDateText(t0));
        });
        BuyLives* page = BuyLives::Instance();
        c.need(page != nullptr, "no lives page");
        page->OpenLivesPage();
        g.h->advance(1.5);
        c.need(page->isOpen(), "the lives page did not open");
      },
      .act = [](Game&, Child& c) { buttonOf(c, "PurchaseLives")->onClick.invoke(); },
      .agree = [](const Snapshot& s) {
        const int coins = number(s, kCoins), lives = number(s, SETTINGUTILS::LIVES_KEY);
        return (coins == 250 && lives == 0) || (coins == 150 && lives == 5);
      },
      .done = [](const Snapshot& s) { return number(s, SETTINGUTILS::LIVES_KEY) == 5; },
  });

  // The moves or seconds bought live in the running level only; what must hold on disk is one payment, not
  // two or a half.
  for (const bool timed : {false, true}) {
    const int price = timed ? StoreManager::time_amt : StoreManager::moves_amt;
    all.push_back({
        .path = timed ? "the continue offer's time" : "the continue offer's moves",
        .keys = {kCoins, SETTINGUTILS::LIVES_KEY, StoreManager::levelsUnlockedStr},
        .setUp = [timed](Game& g, Child& c) {
          inALevel(
              g,
              [] {
                StoreManager::SaveCoins(200);
                PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 4);
              },
              1, timed ? kit::Attrs{{"timebase", "30"}} : kit::Attrs{});
          WinningConditions* wc = WinningConditions::obj.get();
          c.need(wc->isTimerGame == timed, "not the level kind asked for");
          wc->ShowUIElements();
          g.h->advance(1);
          if (timed)
            wc->timeKeeper = wc->TimeGiven - 1;
          else
            WinningConditions::allowedMoves = GameManager::moves;
          NoMovesPanel* offer = nullptr;
          for (int i = 0; i < 500 && !(offer && offer->isOpen()); ++i) {
            g.h->frames(1);
            offer = NoMovesPanel::Instance();
          }
          c.need(offer && offer->isOpen(), "the continue offer did not open");
          g.h->advance(1);
        },
        .act = [](Game&, Child&) { NoMovesPanel::Instance()->ContinuePlaying(); },
        .agree = [price](const Snapshot& s) {
          const int coins = number(s, kCoins);
          return number(s, SETTINGUTILS::LIVES_KEY) == 4 && (coins == 200 || coins == 200 - price);
        },
        .done = [price](const Snapshot& s) { return number(s, kCoins) == 200 - price; },
    });
  }

  // The win stores the unlock, the stars and the backend's copy of both at once; the best score follows
  // when the result page shows it.
  const std::vector<std::string> winKeys = {StoreManager::levelsUnlockedStr, StoreManager::levelstarsStr,
                                            PlayFabHandler::pendingKey, StoreManager::BEST_SCORES};
  auto win = [](Game& g, Child& c, int level, bool challenge) {
    inALevel(
        g,
        [] {
          PlayFabInit::ensure();
          PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
          PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, 2);
        },
        level);
    c.need(PlayFabHandler::Instance() != nullptr, "no backend handler");
    LevelsController::IsChallengeMode = challenge;
    WinningConditions::obj->ShowUIElements();
    g.h->advance(1);
  };
  auto finish = [](Game&, Child&) {
    WinningConditions::allowedMoves = GameManager::moves;
    GameManager::score = 100000;  // every star
    WinningConditions* wc = WinningConditions::obj.get();
    wc->startRoutine(wc->gameOver(false, 0));
  };
  all.push_back({
      .path = "a level's win",
      .keys = winKeys,
      .setUp = [win](Game& g, Child& c) { win(g, c, 3, false); },
      .act = finish,
      .changes = 2,
      .agree = [](const Snapshot& s) {
        const int unlocked = number(s, StoreManager::levelsUnlockedStr);
        const std::string stars = s.at(StoreManager::levelstarsStr);
        const bool starred = stars.size() >= 3 && stars[2] >= '1' && stars[2] <= '3';
        const bool best = element(s, StoreManager::BEST_SCORES, 2) > 0;
        if (unlocked == 3) return !starred && !best && !present(s, PlayFabHandler::pendingKey);
        // Won: the stars, the best score, and the backend's copies of the unlock and the stars, waiting in the
        // outbox or taken by the backend.
        return unlocked == 4 && starred && best && reachesTheBackend(s, StoreManager::levelsUnlockedStr, "4") &&
               reachesTheBackend(s, StoreManager::levelstarsStr, stars);
      },
      .done = [](const Snapshot& s) { return number(s, StoreManager::levelsUnlockedStr) == 4; },
      .bound = 60,
  });

  all.push_back({
      .path = "the daily challenge's unlock",
      .keys = {StoreManager::levelsUnlockedDaillyChallenge, StoreManager::levelsUnlockedStr, kCoins,
               StoreManager::DAILY_BEST_SCORE},
      .setUp = [win](Game& g, Child& c) { win(g, c, 1002, true); },
      .act = finish,
      .agree = [](const Snapshot& s) {
        const int challenge = number(s, StoreManager::levelsUnlockedDaillyChallenge);
        // The challenge's coins are paid once, with its entry in the challenges' best scores that says so.
        const bool paid = number(s, kCoins) > 0, marked = element(s, StoreManager::DAILY_BEST_SCORE, 2) > 0;
        return number(s, StoreManager::levelsUnlockedStr) == 3 && (challenge == 2 || challenge == 3) && paid == marked;
      },
      .done = [](const Snapshot& s) {
        return number(s, StoreManager::levelsUnlockedDaillyChallenge) == 3 && number(s, kCoins) > 0;
      },
      .bound = 60,
  });
  return all;
}

TEST(KillTable, WhatWasPaidAndWhatWasGrantedAgreeWhereverTheProcessIsKilled) {
  for (const KillCase& c : cases()) {
    std::vector<Moment> moments = {Moment::InTheFrame, Moment::AfterTheFrame};
    if (c.changes > 1) moments.insert(moments.end(), {Moment::MidWay, Moment::AfterTheEnd});
    for (Moment m : moments) {
      SCOPED_TRACE(std::string(c.path) + ", killed " + name(m));
      const Outcome out = runKilled(c, m);
      std::error_code ec;
      const Snapshot disk = out.data.empty() ? Snapshot{} : readBack(out.data, c.keys);
      Snapshot withBackend = disk;
      if (!out.data.empty()) withBackend.merge(backendTook(out.data));
      if (!out.data.empty()) fs::remove_all(out.data, ec);
      ASSERT_TRUE(out.failure.empty()) << out.failure;
      ASSERT_TRUE(out.killed);
      EXPECT_EQ(text(disk), text(out.mustBeOnDisk)) << "the disk holds what the last finished frame held";
      EXPECT_TRUE(c.agree(withBackend)) << "read back: " << text(withBackend);
      if (m == Moment::InTheFrame) {
        EXPECT_NE(text(out.memory), text(out.mustBeOnDisk)) << "the kill came after the change was made";
      } else {
        EXPECT_EQ(text(out.memory), text(disk));
      }
      if (m == Moment::AfterTheFrame || m == Moment::AfterTheEnd) {
        EXPECT_TRUE(c.done(withBackend)) << "the action paid and granted: " << text(withBackend);
      }
    }
  }
}

}  // namespace
