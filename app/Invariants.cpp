/*
 * Looks over a running game for broken board rules, stray visuals, lingering effects, counters
 * that run backwards and growing engine load, and hands the findings back as text; an empty list
 * means the rules held. The board, visual and effect checks judge the present moment alone. The
 * counter check also compares with its previous call, through last_ and lastEnding_, so calls on
 * one object have to follow one game in order. Growth is judged between two footprints, the
 * earlier one passed as the base.
 */
#include "app/Invariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "board/Board.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "effects/CustomAnimations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/TweenEngine.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "shell/services/SoundManager.h"

namespace app {
namespace {

// Gives the cell's two array indices as text, such as "3,5", so that a fault message points at one
// cell.
std::string at(const Board& c) { return std::to_string(c.arrayRef[0]) + "," + std::to_string(c.arrayRef[1]); }

// Visuals the board parks out of view (DeactivateObj) are no longer shown anywhere.
bool parked(engine::GameObject* g) { return g->transform()->position().y <= -999; }

// Walks from the object up through its parents, so a child of a piece's visual counts as on the
// board too.
bool onBoard(engine::GameObject* g, const std::map<const engine::GameObject*, const Board*>& visuals) {
  for (engine::Transform* t = g->transform(); t; t = t->parent())
    if (visuals.count(t->gameObject())) return true;
  return false;
}

// Maps each piece's visual to its cell, leaving out cells with no piece or no visual. The keys are
// plain pointers, so the map is good only until the board changes, and checkVisuals builds a new
// one per call.
std::map<const engine::GameObject*, const Board*> boardVisuals(GameManager& gm) {
  std::map<const engine::GameObject*, const Board*> visuals;
  gm.forEachCell([&](Board& c) {
    if (GamePiece* p = c.piece())
      if (engine::GameObject* v = p->thisPiece.get()) visuals.emplace(v, &c);
  });
  return visuals;
}

// A cell whose source against the gravity and both diagonal sources are solid panels that pass nothing
// (chocolate, rock, frost, blockers), the board's edge beside it, or empty cells sealed the same way: it
// waits, empty, until one of those obstacles breaks.
bool sealedBelowObstacles(const Board& c, Gravity g) {
  using D = BoardDirection;
  // The first entry is the straight source and the other two are the diagonals beside it; this
  // default serves any gravity not named below, with pieces coming from the top.
  std::array<D, 3> from{D::Top, D::TopLeft, D::TopRight};
  if (g == Gravity::UP) from = {D::Bottom, D::BottomLeft, D::BottomRight};
  if (g == Gravity::LEFT) from = {D::Right, D::TopRight, D::BottomRight};
  if (g == Gravity::RIGHT) from = {D::Left, D::TopLeft, D::BottomLeft};
  // A source that holds a piece passes at once. An empty one passes only if it isn't sealed
  // itself, and that recursion moves one step further against the gravity each time, so it ends at
  // the entry edge at the latest.
  auto passes = [g](Board* s) {
    return s && s->panel && (s->panel->allowsGravity() || s->panel->isStealable()) &&
           (s->isFilled() || !sealedBelowObstacles(*s, g));
  };
  Board* straight = c.boardEnumToReference(from[0]);
  if (!straight) return false;  // the entry edge
  return !passes(straight) && !passes(c.boardEnumToReference(from[1])) && !passes(c.boardEnumToReference(from[2]));
}

}  // namespace

// Expects a board at rest: a piece still on its way would be reported as off its cell, or its
// target cell as empty.
std::vector<std::string> Invariants::checkBoard(GameManager& gm) {
  std::vector<std::string> faults;
  std::map<const GamePiece*, const Board*> pieces;
  std::map<const engine::GameObject*, const Board*> visuals;
  // The allowed offset grows with the cell size but never drops below 0.05: size 1 gives 0.05,
  // size 4 gives 0.08.
  const float tolerance = std::max(0.05f, gm.size * 0.02f);
  gm.forEachCell([&](Board& c) {
    if (c.panel && c.panel->allowsGravity() && !c.isFilled() && !sealedBelowObstacles(c, gm.currentGravity))
      faults.push_back("cell " + at(c) + " can hold a piece and holds none");
    GamePiece* p = c.piece();
    if (!p) return;
    // emplace keeps the first cell stored for a piece, so a repeat is reported with both the first
    // cell and this one.
    if (auto [it, fresh] = pieces.emplace(p, &c); !fresh)
      faults.push_back("one piece sits on cells " + at(*it->second) + " and " + at(c));
    if (p->cell() != &c) faults.push_back("the piece on cell " + at(c) + " names another cell as its own");
    engine::GameObject* v = p->thisPiece.get();
    if (!v) {
      // A missing visual is a fault only while the cell counts as filled; either way the position
      // checks are skipped, as they need a visual.
      if (c.isFilled()) faults.push_back("the piece on cell " + at(c) + " has no visual");
      return;
    }
    if (auto [it, fresh] = visuals.emplace(v, &c); !fresh)
      faults.push_back("one visual sits on cells " + at(*it->second) + " and " + at(c));
    if (!v->activeInHierarchy()) faults.push_back("the visual on cell " + at(c) + " is hidden");
    const engine::Vector3 vp = v->transform()->position();
    if (std::fabs(vp.x - c.position.x) > tolerance || std::fabs(vp.y - c.position.y) > tolerance) {
      std::ostringstream s;
      s << "the visual on cell " << at(c) << " sits at (" << vp.x << ", " << vp.y << "), not on its cell ("
        << c.position.x << ", " << c.position.y << ")";
      faults.push_back(s.str());
    }
  });
  return faults;
}

// Finds active objects that nothing accounts for. Those on the board, in a tween or parked are
// passed over first, as each of these explains why the object is still around.
std::vector<std::string> Invariants::checkVisuals(GameManager& gm) {
  std::vector<std::string> faults;
  const auto visuals = boardVisuals(gm);
  for (engine::GameObject* g : engine::GameObject::allObjects()) {
    if (!g->activeInHierarchy() || onBoard(g, visuals) || engine::TweenEngine::isTweening(g) || parked(g)) continue;
    if (engine::SpawnPool* pool = engine::PoolManager::poolOf(g)) {
      // An object out of its pool is accepted while that pool has any return pending, even if the
      // pending one is another object.
      if (pool->pendingCount() == 0)
        faults.push_back("visual " + g->name + " is out of pool " + pool->name() +
                         " and neither on the board, flying nor due back");
      continue;
    }
    // Unpooled objects are judged only if they track a piece and hang directly under the board,
    // which leaves scenery and UI alone.
    if (g->getComponent<PieceTracker>() && g->transform()->parent() == gm.transform())
      faults.push_back("piece visual " + g->name + " stays on the board without a cell");
  }
  return faults;
}

std::vector<std::string> Invariants::checkEffects() {
  const CustomAnimations::Census census = CustomAnimations::census(kEffectGrace);
  std::vector<std::string> faults;
  for (const std::string& late : census.overdue) faults.push_back("effect " + late);
  // The limit itself is still allowed; only a higher count is reported.
  if (census.live > kMaxLiveEffects)
    faults.push_back(std::to_string(census.live) + " effects shown at once, more than " +
                     std::to_string(kMaxLiveEffects));
  return faults;
}

Invariants::Counters Invariants::readCounters() {
  Counters c;
  c.score = GameManager::score;
  c.scoreToShow = GameManager::scoreToShow;
  c.moves = GameManager::moves;
  // The star flags work in reverse: a false flag counts as a star reached.
  c.stars = (GameManager::starOne ? 0 : 1) + (GameManager::starTwo ? 0 : 1) + (GameManager::starThree ? 0 : 1);
  if (WinningConditions* w = WinningConditions::inPlay()) {
    c.collected = w->charsCollected + w->treasuresCollected + w->MergesCollected;
    c.timeUsed = w->timeKeeper;
  }
  return c;
}

// Stores the new reading even when it reports a fault, so a score falling from 500 to 400 is
// reported once and 400 becomes the next baseline.
std::vector<std::string> Invariants::checkCounters() {
  const Counters now = readCounters();
  std::vector<std::string> faults;
  auto check = [&](const char* name, double value, std::optional<double> before) {
    if (value < 0) faults.push_back(std::string(name) + " is negative (" + std::to_string(value) + ")");
    if (before && value < *before)
      faults.push_back(std::string(name) + " went back from " + std::to_string(*before) + " to " +
                       std::to_string(value));
  };
  // Before the first check there is nothing to compare with, so only the negative test applies
  // then.
  const auto was = [&](auto member) -> std::optional<double> {
    if (!last_) return std::nullopt;
    return static_cast<double>((*last_).*member);
  };
  check("score", now.score, was(&Counters::score));
  check("shown score", static_cast<double>(now.scoreToShow), was(&Counters::scoreToShow));
  // A level ended from the older offer page starts its moves again from 0 (or hands seconds back) for the
  // leftover-moves sequence, and the older out-of-time page's continue hands seconds back as it lifts the
  // ending; only between two checks of a running level may they not go back.
  const WinningConditions* goals = WinningConditions::inPlay();
  const bool ending = goals && goals->isGameOver;
  // The previous check counts as well, so the first one after an ending lifts is still exempt and
  // sets the new baseline.
  const bool steady = !ending && !lastEnding_;
  check("moves", now.moves, steady ? was(&Counters::moves) : std::nullopt);
  check("stars", now.stars, was(&Counters::stars));
  check("collected goal pieces", now.collected, was(&Counters::collected));
  check("time used", now.timeUsed, steady ? was(&Counters::timeUsed) : std::nullopt);
  lastEnding_ = ending;
  if (WinningConditions::allowedMoves < 0) faults.push_back("allowed moves are negative");
  last_ = now;
  return faults;
}

Footprint Invariants::footprint() {
  engine::Engine& e = engine::Engine::current();
  // A sound holds its source's routine for the clip's length: a colour bomb's burst of sounds passes on
  // its own and is no leak.
  const size_t routines = e.routineCount() - std::min(e.routineCount(), SoundManager::clipsPlaying());
  return {e.objectCount(), routines, engine::TweenEngine::count(), e.invokeCount()};
}

std::optional<std::string> Invariants::checkGrowth(const Footprint& base, const Footprint& now) {
  // The fixed 64 keeps small bases from raising alarms: a base of 10 allows up to 84, and 85 is
  // reported.
  auto over = [](size_t b, size_t n) { return n > 2 * b + 64; };
  std::ostringstream s;
  if (over(base.objects, now.objects)) s << "objects grew from " << base.objects << " to " << now.objects << "; ";
  if (over(base.routines, now.routines)) s << "routines grew from " << base.routines << " to " << now.routines << "; ";
  if (over(base.tweens, now.tweens)) s << "tweens grew from " << base.tweens << " to " << now.tweens << "; ";
  if (over(base.invokes, now.invokes)) s << "named calls grew from " << base.invokes << " to " << now.invokes << "; ";
  if (s.str().empty()) return std::nullopt;
  return s.str();
}

int starsReached() {
  return (GameManager::starOne ? 0 : 1) + (GameManager::starTwo ? 0 : 1) + (GameManager::starThree ? 0 : 1);
}

// Puts the separator only between entries, so an empty list gives an empty string.
std::string joined(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += (s.empty() ? "" : "; ") + f;
  return s;
}

}  // namespace app
