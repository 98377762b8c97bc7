#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <map>
#include <unordered_map>
#include <ostream>
#include <random>

#include "app/GameSession.h"
#include "app/SwapBot.h"
#include "board/Board.h"
#include "board/PieceTracker.h"
#include "economy/inlevel/BoosterKinds.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuilt.h"

namespace app {
namespace {

// What changes on a board that is not stalled: the score, and which piece of which colour sits on which
// cell, and whether it is still on its way. A cascade changes it every few frames; a stalled refill never.
size_t boardLook(GameManager& gm) {
  size_t look = std::hash<float>{}(GameManager::score);
  gm.forEachCell([&](Board& c) {
    GamePiece* p = c.piece();
    const size_t cell = std::hash<const void*>{}(p) ^ (static_cast<size_t>(p ? p->slotNum : -1) << 4) ^
                        (c.isFilled() ? 1u : 0u) ^ (c.isFalling ? 2u : 0u);
    look = look * 1000003u ^ cell;
  });
  return look;
}

// Watches the special pieces frame by frame: a piece that turns from plain into a special was formed; a
// special that loses its kind or leaves the board was set off. Pieces are told apart by identity, which a
// piece keeps while it falls and while its kind changes.
class SpecialsWatch {
 public:
  void look(GameManager& gm, SpecialsTally& tally) {
    if (&gm != board_) {
      // Another board of the level: its pieces are new, not formed, and the old ones were not set off.
      board_ = &gm;
      last_.clear();
      first_ = true;
    }
    now_.clear();
    gm.forEachCell([&](Board& c) {
      GamePiece* p = c.piece();
      if (!p) return;
      const int kind = p->pd ? SwapBot::specialKind(gm, p->pd.get()) : kEmpty;
      now_[p] = kind;
      if (kind < 0 || first_) return;
      auto was = last_.find(p);
      if (was != last_.end() && was->second == kPlain) ++tally.formed[static_cast<size_t>(kind)];
    });
    if (!first_)
      for (auto [p, kind] : last_) {
        if (kind < 0) continue;
        auto is = now_.find(p);
        if (is == now_.end() || is->second != kind) ++tally.setOff[static_cast<size_t>(kind)];
      }
    first_ = false;
    std::swap(last_, now_);
  }

 private:
  static constexpr int kPlain = -1, kEmpty = -2;
  const GameManager* board_ = nullptr;
  bool first_ = true;
  std::unordered_map<const GamePiece*, int> last_, now_;
};

// One game in play: the session, its checks and what it records.
class GameRun {
 public:
  GameRun(int level, uint64_t seed, BotKind bot, int moves, double bound, const Replay* script,
          const Autoplay::FrameHook& hook, ReplayPace pace, bool boosters)
      : session_(level, seed, boosters), bot_(bot, seed), botKind_(bot), moves_(moves), bound_(bound), script_(script), hook_(hook),
        pace_(pace), boosters_(boosters), boosterRng_(seed ^ 0xb0057e25b0057e2ull) {
    r_.replay.boosters = boosters;
    r_.level = level;
    r_.seed = seed;
    r_.replay.level = level;
    r_.replay.seed = seed;
    r_.replay.bot = bot;
    r_.replay.moves = moves;
  }

  GameResult play() {
    if (!session_.loaded()) {
      r_.fault = "level " + std::to_string(r_.level) + " could not be loaded";
      return finish();
    }
    for (int move = 0;; ++move) {
      if (!settleAndCheck(move)) return finish();
      if (session_.ended() || move >= moves_) break;
      if (script_ && static_cast<size_t>(move) >= script_->played.size()) break;
      if (!session_.goals() || !session_.goals()->CanMakeMove()) {
        awaitEnd(move);
        break;
      }
      if (boosters_ && !useBooster(move)) return finish();
      if (session_.ended()) break;
      if (!swap(move)) break;
    }
    return finish();
  }

 private:
  // One frame, the hook, and the counters, which must hold on every frame.
  bool frame(int move) {
    session_.frame();
    session_.declineOffer();
    if (!endFrom_ && session_.ending()) {
      endFrom_ = session_.seconds();
      // The clock as the level began to end: what the player's time limit had to allow.
      if (const WinningConditions* goals = session_.goals(); goals && goals->isTimerGame)
        r_.clockUsed = static_cast<int>(goals->timeKeeper);
    }
    if (endFrom_ && !r_.endSequence && session_.ended()) r_.endSequence = session_.seconds() - *endFrom_;
    if (hook_) hook_(session_);
    if (GameManager* gm = session_.gm()) specials_.look(*gm, r_.specials);
    return noteFaults(move, invariants_.checkCounters());
  }

  bool noteFaults(int move, const std::vector<std::string>& faults) {
    if (faults.empty() || r_.fault) return !r_.fault;
    r_.fault = joined(faults);
    r_.faultMove = move;
    return false;
  }

  // Once the level is ending, the banner, the leftover moves turned into specials and their cascades
  // take far longer than a settle after a swap.
  static constexpr double kEndingBound = 1200;
  double boundNow() const { return session_.ending() ? std::max(bound_, kEndingBound) : bound_; }

  // Runs to rest (or the end, or a stall, or the cascade bound) and checks the board there. A board that
  // goes on matching and refilling is still settling: only one that stops changing without coming to rest
  // has stalled.
  bool settleAndCheck(int move) {
    const double from = session_.seconds();
    double changed = from;
    size_t look = boardLook(*session_.gm());
    while (!session_.settled() && !session_.ended() && session_.seconds() - changed < boundNow() &&
           session_.seconds() - from < Autoplay::kCascadeBound) {
      if (!frame(move)) return false;
      if (const size_t now = boardLook(*session_.gm()); now != look) {
        look = now;
        changed = session_.seconds();
      }
    }
    // A settle is the board's own work after a move; the end sequence that may begin during it counts apart.
    if (move > 0)
      r_.longestSettle = std::max(r_.longestSettle, (endFrom_ ? *endFrom_ : session_.seconds()) - swappedAt_);
    if (session_.ended()) return true;
    std::vector<std::string> faults;
    if (!session_.settled()) {
      const auto seconds = [](double s) { return std::to_string(static_cast<int>(s)) + " simulated seconds"; };
      if (session_.ending())
        faults.push_back("the level did not reach its result within " + seconds(boundNow()));
      else if (session_.seconds() - changed >= boundNow())
        faults.push_back("the board did not settle: nothing on it changed for " + seconds(boundNow()));
      else
        faults.push_back("the board did not settle within " + seconds(Autoplay::kCascadeBound) +
                         ", though it kept changing");
    }
    GameManager& gm = *session_.gm();
    for (auto& f : Invariants::checkBoard(gm)) faults.push_back(f);
    for (auto& f : Invariants::checkVisuals(gm)) faults.push_back(f);
    for (auto& f : Invariants::checkEffects()) faults.push_back(f);
    const Footprint now = Invariants::footprint();
    if (!base_) {
      base_ = now;
      r_.footprint = now;
    } else if (auto grown = Invariants::checkGrowth(*base_, now)) {
      faults.push_back(*grown);
    }
    // A replay written at a fault recorded its last score when the fault was seen: for a board that had not
    // settled, a score in mid-cascade, which is none to compare with. A replay of earlier rules compares none.
    const bool atFault = script_ && !script_->note.empty() && static_cast<size_t>(move) == script_->played.size();
    const bool compareScore = script_ && pace_ != ReplayPace::SwapsOnly && !atFault;
    if (move > 0) {
      r_.replay.played.back().score = GameManager::scoreToShow;
      const int recorded = compareScore ? script_->played[static_cast<size_t>(move - 1)].score : 0;
      if (compareScore && recorded != GameManager::scoreToShow)
        faults.push_back("the replay went another way: score " + std::to_string(GameManager::scoreToShow) +
                         ", recorded " + std::to_string(recorded));
    }
    return noteFaults(move, faults);
  }

  // The moves ran out: the goal checker ends the level.
  void awaitEnd(int move) {
    const double from = session_.seconds();
    while (!session_.ended() && session_.seconds() - from < boundNow())
      if (!frame(move)) return;
    if (!session_.ended())
      noteFaults(move, {"the level did not end within " + std::to_string(static_cast<int>(boundNow())) +
                            " simulated seconds after its moves ran out"});
  }

  // Makes the next swap and runs until the board took it or turned it back.
  bool swap(int move) {
    GameManager& gm = *session_.gm();
    std::optional<Swap> s;
    if (script_) {
      const ReplayMove& want = script_->played[static_cast<size_t>(move)];
      if (pace_ == ReplayPace::Recorded && want.frame != session_.frames()) {
        noteFaults(move, {"the replay went another way: move " + std::to_string(move + 1) + " due at frame " +
                              std::to_string(want.frame) + ", the board was ready at frame " +
                              std::to_string(session_.frames())});
        return false;
      }
      s = want.swap;
    } else {
      s = bot_.choose(gm);
    }
    if (!s) {
      r_.noMoves = true;
      return false;
    }
    r_.replay.played.push_back({*s, session_.frames(), 0});
    ++r_.swaps;
    if (Board* a = gm.iBoard(s->from), *b = gm.iBoard(s->to); a && b)
      if (const int pair = SwapBot::pairOf(gm, *a, *b); pair >= 0) ++r_.specials.combinations[static_cast<size_t>(pair)];
    const int before = GameManager::moves;
    swappedAt_ = session_.seconds();
    gm.draggedFromHere(s->from, s->to);
    // The swap stands or turns back after the switch time; wait for one or the other.
    const int switchFrames = static_cast<int>(2 * gm.gemSwitchSpeed / GameSession::kStep) + 2;
    const double from = session_.seconds();
    for (int n = 0; GameManager::moves == before && session_.seconds() - from < bound_; ++n) {
      if (!frame(move + 1)) return false;
      if (n >= switchFrames && session_.settled()) break;
    }
    if (GameManager::moves == before) ++r_.rejected;
    return true;
  }

  // A press and a release at a screen point, a frame each, as a player's tap.
  bool tapAt(engine::Vector2 at, int move) {
    engine::Input::pushPointerDown(at);
    if (!frame(move)) return false;
    engine::Input::pushPointerUp(at);
    return frame(move);
  }

  static engine::GameObject* boosterButton(const std::string& id) {
    BoosterStrip* strip = BoosterStrip::obj.get();
    if (!strip) return nullptr;
    for (Extrapack_btns* b : strip->gameObject()->getComponentsInChildren<Extrapack_btns>())
      if (b->gameObject()->name == id) return b->gameObject();
    return nullptr;
  }

  // Now and then (a move in four, drawn from the bot's own generator) the bot spends a held booster as a
  // player does: a tap on its strip button arms it, a tap on a piece applies it. False on a broken invariant.
  bool useBooster(int move) {
    if (std::uniform_int_distribution<int>(0, 3)(boosterRng_) != 0) return true;
    static constexpr int kUsable[] = {0, 1, 4, 5, 6};
    std::vector<int> held;
    for (int i : kUsable)
      if (const boosters::Booster* b = boosters::byIndex(i); b && boosters::available(*b)) held.push_back(i);
    engine::Camera* cam = engine::Camera::main();
    if (held.empty() || !cam) return true;
    const int index = held[std::uniform_int_distribution<size_t>(0, held.size() - 1)(boosterRng_)];
    const std::string& id = *boosters::byIndex(index)->id;
    engine::GameObject* button = boosterButton(id);
    if (!button) return true;
    const auto screenOf = [cam](engine::GameObject* g) { return cam->worldToScreenPoint(g->transform()->position()).xy(); };
    if (!tapAt(screenOf(button), move)) return false;
    if (!Extrapack_btns::armed(id)) return true;
    if (index == kFreeSwitchIndex) return freeSwap(move, screenOf(button));
    std::vector<engine::GameObject*> pieces;
    session_.gm()->forEachCell([&](Board& c) {
      if (engine::GameObject* v = c.isFilled() && c.piece() ? c.piece()->thisPiece.get() : nullptr) pieces.push_back(v);
    });
    const int before = ExtraPack::count(index);
    for (int tries = 0; tries < 4 && !pieces.empty(); ++tries) {
      engine::GameObject* v = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(boosterRng_)];
      const engine::Vector2 at = screenOf(v);
      if (engine::ColliderPointer::hitAt(at) != v) continue;
      if (!tapAt(at, move)) return false;
      break;
    }
    // Until the application has run and the booster is disarmed again.
    const double from = session_.seconds();
    while ((PieceTracker::reserved() || Extrapack_btns::selectedPowerIs == id) && !session_.ended() &&
           session_.seconds() - from < bound_) {
      if (PieceTracker::reservedBooster < 0 && Extrapack_btns::selectedPowerIs == id) {
        // Refused (a cell it does not act on): the bot takes it off again.
        if (!tapAt(screenOf(button), move)) return false;
        break;
      }
      if (!frame(move)) return false;
    }
    if (ExtraPack::count(index) < before) ++r_.boostersUsed[static_cast<size_t>(index)];
    return true;
  }

  static constexpr int kFreeSwitchIndex = 5;

  // The free switch armed: the bot drags one piece onto a neighbour, as a player does (press, move onto the
  // neighbour, release), a pair that makes the most for the greedy bot and any pair for the random one, and
  // runs until the swap has ended and the board is at rest. False on a broken invariant.
  bool freeSwap(int move, engine::Vector2 button) {
    GameManager& gm = *session_.gm();
    engine::Camera* cam = engine::Camera::main();
    const auto visual = [&gm](std::array<int, 2> at) -> engine::GameObject* {
      Board* c = gm.iBoard(at);
      return c && c->piece() ? c->piece()->thisPiece.get() : nullptr;
    };
    const auto screenOf = [cam](engine::GameObject* g) { return cam->worldToScreenPoint(g->transform()->position()).xy(); };
    std::vector<Swap> swaps;
    for (const Swap& s : SwapBot::freeSwaps(gm)) {
      engine::GameObject* a = visual(s.from);
      engine::GameObject* b = visual(s.to);
      if (a && b && engine::ColliderPointer::hitAt(screenOf(a)) == a && engine::ColliderPointer::hitAt(screenOf(b)) == b)
        swaps.push_back(s);
    }
    if (botKind_ == BotKind::Greedy && !swaps.empty()) {
      int best = -1;
      std::vector<Swap> top;
      for (const Swap& s : swaps) {
        const int v = SwapBot::value(gm, s);
        if (v > best) top.clear();
        if (v >= best) top.push_back(s);
        best = std::max(best, v);
      }
      swaps = std::move(top);
    }
    const int before = ExtraPack::count(kFreeSwitchIndex);
    if (!swaps.empty()) {
      const Swap s = swaps[std::uniform_int_distribution<size_t>(0, swaps.size() - 1)(boosterRng_)];
      const engine::Vector2 from = screenOf(visual(s.from)), to = screenOf(visual(s.to));
      engine::Input::pushPointerDown(from);
      if (!frame(move)) return false;
      engine::Input::pushPointerMove(to);
      if (!frame(move)) return false;
      engine::Input::pushPointerUp(to);
      if (!frame(move)) return false;
    }
    // The swap stands after the switch time; then its cascade settles.
    const double from = session_.seconds();
    while ((ExtraPack::Switchfreely || !session_.settled()) && !session_.ended() && session_.seconds() - from < bound_)
      if (!frame(move)) return false;
    if (ExtraPack::Switchfreely && !session_.ended()) {
      // No swap came of it: the bot takes the free switch off again.
      if (!tapAt(button, move)) return false;
    }
    if (ExtraPack::count(kFreeSwitchIndex) < before) ++r_.boostersUsed[static_cast<size_t>(kFreeSwitchIndex)];
    return true;
  }

  GameResult finish() {
    r_.result = WinningConditions::lastResult;
    r_.stars = starsReached();
    r_.score = GameManager::scoreToShow;
    r_.movesMade = GameManager::moves;
    r_.frames = session_.frames();
    if (r_.fault) r_.replay.note = "level " + std::to_string(r_.level) + " move " + std::to_string(r_.faultMove) +
                                   ": " + *r_.fault;
    return r_;
  }

  GameSession session_;
  SwapBot bot_;
  BotKind botKind_;
  int moves_;
  double bound_;
  const Replay* script_;
  const Autoplay::FrameHook& hook_;
  ReplayPace pace_;
  bool boosters_;
  std::mt19937_64 boosterRng_;
  Invariants invariants_;
  SpecialsWatch specials_;
  std::optional<Footprint> base_;
  std::optional<double> endFrom_;  // when the level began to end
  double swappedAt_ = 0;           // when the last swap was made
  GameResult r_;
};

constexpr int kNotWon = 1 << 30;

struct LevelTally {
  int games = 0, won = 0, lost = 0, open = 0, stars = 0, rejected = 0;
  long score = 0;
  double longestSettle = 0;
  std::vector<double> endSequences;
  std::vector<long> scores;
  std::vector<int> movesToWin;
  std::vector<int> clockToWin;  // timed levels only
  SpecialsTally specials;
  std::array<int, 8> boostersUsed{};
};

void printBoosters(const std::array<int, 8>& used, std::ostream& out) {
  static constexpr const char* names[8] = {"lollipop",       "colour bomb", "row rocket",     "column rocket",
                                           "chocolate plus", "free switch", "chocolate grid", "colour changer"};
  int all = 0;
  for (int n : used) all += n;
  out << "boosters used: " << all << " (";
  bool first = true;
  for (size_t i : {0u, 1u, 4u, 6u, 5u}) {
    out << (first ? "" : ", ") << names[i] << " " << used[i];
    first = false;
  }
  out << ")\n";
}

void printSpecials(const SpecialsTally& t, std::ostream& out) {
  static constexpr const char* kinds[SwapBot::kSpecialKinds] = {"row", "column", "bomb", "colour bomb", "six"};
  auto byKind = [&](const char* what, const auto& counts) {
    out << "specials " << what << ": " << SpecialsTally::sum(counts) << " (";
    for (size_t k = 0; k < counts.size(); ++k) out << (k ? ", " : "") << kinds[k] << " " << counts[k];
    out << ")\n";
  };
  byKind("formed", t.formed);
  byKind("set off", t.setOff);
  out << "combinations: " << SpecialsTally::sum(t.combinations) << " (";
  for (size_t p = 0; p < t.combinations.size(); ++p)
    out << (p ? ", " : "") << SwapBot::pairName(static_cast<int>(p)) << " " << t.combinations[p];
  out << ")\n";
}

// The value below which a share q of the values lie (nearest rank); 0 for none.
template <class T>
T percentile(std::vector<T> values, double q) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void printSummary(const std::map<int, LevelTally>& tallies, bool boosters, std::ostream& out) {
  // Settle and end are simulated seconds: the longest settle after a move, the end sequences' 95th percentile
  // and longest; then the scores' 10th, 50th and 90th percentiles, and the moves the games took to win at
  // their 50th to 100th percentiles ("-": more games than that were not won), which is what the level's star
  // scores and move limit are set from; on a timed level, the seconds its clock counted to win at the 60th to
  // 100th percentiles, which its time limit is set from.
  out << "level  games  won  lost  open  stars  mean score  formed  set off  combinations  settle  end p95  end max"
         "  score p10  score p50  score p90  moves p50  moves p60  moves p70  moves p80  moves p90"
         "  moves max  clock p60  clock p70  clock p80  clock p90  clock max\n";
  LevelTally all;
  for (const auto& [level, t] : tallies) {
    out << std::setw(5) << level << std::setw(7) << t.games << std::setw(5) << t.won << std::setw(6) << t.lost
        << std::setw(6) << t.open << std::setw(7) << t.stars << std::setw(12) << (t.games ? t.score / t.games : 0)
        << std::setw(8) << SpecialsTally::sum(t.specials.formed) << std::setw(9)
        << SpecialsTally::sum(t.specials.setOff) << std::setw(14) << SpecialsTally::sum(t.specials.combinations)
        << std::fixed << std::setprecision(1) << std::setw(8) << t.longestSettle << std::setw(9)
        << percentile(t.endSequences, 0.95) << std::setw(9) << percentile(t.endSequences, 1.0)
        << std::defaultfloat << std::setw(11) << percentile(t.scores, 0.1) << std::setw(11)
        << percentile(t.scores, 0.5) << std::setw(11) << percentile(t.scores, 0.9);
    for (double q : {0.5, 0.6, 0.7, 0.8, 0.9, 1.0}) {
      const int m = percentile(t.movesToWin, q);
      out << std::setw(11) << (m == kNotWon ? std::string("-") : std::to_string(m));
    }
    for (double q : {0.6, 0.7, 0.8, 0.9, 1.0}) {
      const int c = percentile(t.clockToWin, q);
      out << std::setw(11) << (t.clockToWin.empty() || c == kNotWon ? std::string("-") : std::to_string(c));
    }
    out << "\n";
    all.longestSettle = std::max(all.longestSettle, t.longestSettle);
    all.endSequences.insert(all.endSequences.end(), t.endSequences.begin(), t.endSequences.end());
    all.specials += t.specials;
    all.games += t.games;
    all.won += t.won;
    all.lost += t.lost;
    all.open += t.open;
    all.stars += t.stars;
    all.rejected += t.rejected;
    for (size_t i = 0; i < all.boostersUsed.size(); ++i) all.boostersUsed[i] += t.boostersUsed[i];
  }
  out << "total: " << all.games << " games, " << all.won << " won, " << all.lost << " lost, " << all.open
      << " unfinished, " << all.stars << " stars, " << all.rejected << " swaps turned back\n";
  out << std::fixed << std::setprecision(1) << "longest settle: " << all.longestSettle
      << " simulated s, end sequence: " << percentile(all.endSequences, 0.95) << " simulated s at the 95th percentile, "
      << percentile(all.endSequences, 1.0) << " at most\n"
      << std::defaultfloat;
  printSpecials(all.specials, out);
  if (boosters) printBoosters(all.boostersUsed, out);
}

void tally(LevelTally& t, const GameResult& r) {
  ++t.games;
  t.won += r.result == WinningConditions::Result::Completed ? 1 : 0;
  t.lost += r.result == WinningConditions::Result::Failed ? 1 : 0;
  t.open += r.result == WinningConditions::Result::None ? 1 : 0;
  t.stars += r.stars;
  t.score += r.score;
  t.rejected += r.rejected;
  t.longestSettle = std::max(t.longestSettle, r.longestSettle);
  if (r.endSequence) t.endSequences.push_back(*r.endSequence);
  t.scores.push_back(r.score);
  // A game not won needed more moves than any: it sorts last and shows as "-".
  t.movesToWin.push_back(r.result == WinningConditions::Result::Completed ? r.movesMade : kNotWon);
  if (r.clockUsed) t.clockToWin.push_back(r.result == WinningConditions::Result::Completed ? *r.clockUsed : kNotWon);
  t.specials += r.specials;
  for (size_t i = 0; i < t.boostersUsed.size(); ++i) t.boostersUsed[i] += r.boostersUsed[i];
}

// Reports a broken game and writes its replay; true when the replay file was written.
bool reportFault(const GameResult& r, const std::filesystem::path& folder, std::ostream& err) {
  err << "match3: invariant broken: level " << r.level << " seed " << r.seed << " move " << r.faultMove << ": "
      << *r.fault << "\n";
  const auto file = folder / ("match3-replay-" + std::to_string(r.level) + "-" + std::to_string(r.seed) + ".txt");
  if (r.replay.save(file)) {
    err << "match3: replay written to " << file.string() << " (match3 --replay " << file.string() << ")\n";
    return true;
  }
  err << "match3: could not write the replay " << file.string() << "\n";
  return false;
}

}  // namespace

GameResult Autoplay::playGame(int level, uint64_t seed, BotKind bot, int moves, double settleBound,
                              const Replay* script, const FrameHook& hook, ReplayPace pace, bool boosters) {
  return GameRun(level, seed, bot, moves, settleBound, script, hook, pace, boosters).play();
}

uint64_t Autoplay::gameSeed(uint64_t seed, int level, int game) {
  return seed * 1000003ull + static_cast<uint64_t>(level) * 1009ull + static_cast<uint64_t>(game);
}

int Autoplay::run(const AutoplaySettings& s, std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  out << "autoplay: bot " << SwapBot::name(s.bot) << ", " << s.levels.size() << " levels, " << s.games
      << " games each, " << s.moves << " moves a game, seed " << s.seed << (s.boosters ? ", boosters" : "") << "\n";
  // The placeholders the summary lists are those these games reached.
  engine::clearNotBuiltReached();
  std::map<int, LevelTally> tallies;
  std::map<int, Footprint> firstGame;
  long frames = 0;
  int violations = 0, written = 0;
  for (int level : s.levels)
    for (int g = 0; g < s.games; ++g) {
      GameResult r = playGame(level, gameSeed(s.seed, level, g), s.bot, s.moves, s.settleBound, nullptr, s.hook,
                              ReplayPace::Recorded, s.boosters);
      frames += r.frames;
      // A later game of a level starts from no more than its first game did.
      if (!r.fault) {
        auto [it, fresh] = firstGame.emplace(level, r.footprint);
        if (!fresh)
          if (auto grown = Invariants::checkGrowth(it->second, r.footprint)) r.fault = "from game to game: " + *grown;
      }
      if (r.fault) {
        ++violations;
        written += reportFault(r, s.replayFolder, err) ? 1 : 0;
        if (!s.keepGoing) return 1;
      }
      tally(tallies[level], r);
    }
  printSummary(tallies, s.boosters, out);
  const std::vector<std::string> unbuilt = engine::notBuiltReached();
  out << "not built yet, reached:" << (unbuilt.empty() ? " none" : "");
  for (const std::string& name : unbuilt) out << " " << name;
  out << "\n";
  if (s.keepGoing) out << "violations: " << violations << ", replay files written: " << written << "\n";
  const double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << "autoplay: " << frames << " frames, " << static_cast<double>(frames) * GameSession::kStep
      << " simulated seconds in " << cpu << " s\n";
  return violations ? 1 : 0;
}

int Autoplay::replay(const std::filesystem::path& file, std::ostream& out, std::ostream& err, ReplayPace pace) {
  std::string error;
  auto script = Replay::load(file, error);
  if (!script) {
    err << "match3: " << error << "\n";
    return 2;
  }
  if (!script->note.empty()) out << "replay of: " << script->note << "\n";
  GameResult r =
      playGame(script->level, script->seed, script->bot, script->moves, 30, &*script, {}, pace, script->boosters);
  for (size_t i = 0; i < r.replay.played.size(); ++i) {
    const ReplayMove& m = r.replay.played[i];
    out << "move " << i + 1 << ": " << m.swap.from[0] << "," << m.swap.from[1] << " <-> " << m.swap.to[0] << ","
        << m.swap.to[1] << " at frame " << m.frame << ", score " << m.score << "\n";
  }
  if (r.fault) {
    err << "match3: level " << r.level << " seed " << r.seed << " move " << r.faultMove << ": " << *r.fault << "\n";
    return 1;
  }
  out << "replay: level " << r.level << " seed " << r.seed << ", " << r.swaps << " swaps as recorded, score "
      << r.score << "\n";
  return 0;
}

std::optional<std::vector<int>> Autoplay::parseLevels(const std::string& text) {
  auto number = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
  };
  const size_t dash = text.find('-');
  int a = 0, b = 0;
  if (dash == std::string::npos) {
    if (!number(text, a)) return std::nullopt;
    b = a;
  } else if (!number(std::string_view(text).substr(0, dash), a) ||
             !number(std::string_view(text).substr(dash + 1), b) || b < a) {
    return std::nullopt;
  }
  std::vector<int> levels;
  for (int l = a; l <= b; ++l) levels.push_back(l);
  return levels;
}

}  // namespace app
