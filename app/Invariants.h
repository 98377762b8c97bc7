#pragma once
// What must hold on a running board, looked at after every settled board and at the settle bound:
//   - every cell the board refills holds a piece (not one sealed under obstacles that pass nothing); no piece and no visual is on two cells; each piece names
//     its own cell; each visual is shown, on its cell;
//   - every visual out of a pool is on the board, flying (tweened) or waiting to go back; no piece visual
//     stays behind on the board without a cell;
//   - counters and scores are never negative and never go backwards;
//   - the counts of objects, routines and tweens do not grow beyond what the first look allowed;
//   - no board effect is shown past its lifetime, and the effects shown at once stay below a bound.
// Each fault is one line of text; an empty list means the board is sound.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class GameManager;

namespace app {

struct Footprint {
  size_t objects = 0;
  size_t routines = 0;
  size_t tweens = 0;
  size_t invokes = 0;
};

class Invariants {
 public:
  // The cells, pieces and visuals of a board.
  static std::vector<std::string> checkBoard(GameManager& gm);
  // Visuals out of their pools, and piece visuals left on the board without a cell.
  static std::vector<std::string> checkVisuals(GameManager& gm);
  // Board effects shown past their end (by more than kEffectGrace seconds), or too many at once.
  static constexpr double kEffectGrace = 0.5;
  static constexpr size_t kMaxLiveEffects = 600;
  static std::vector<std::string> checkEffects();
  // The level's counters against zero and against the values of the previous call.
  std::vector<std::string> checkCounters();
  // The counts of the current engine.
  static Footprint footprint();
  // A fault when `now` grew beyond what `base` allows (twice as many and a margin, for cascades in flight).
  static std::optional<std::string> checkGrowth(const Footprint& base, const Footprint& now);

 private:
  struct Counters {
    double score = 0;
    long scoreToShow = 0;
    int moves = 0;
    int stars = 0;
    int collected = 0;
    float timeUsed = 0;
  };
  static Counters readCounters();
  std::optional<Counters> last_;
  // The level was ending at the last check (its moves or seconds may be handed back by the offer).
  bool lastEnding_ = false;
};

// The stars the level in play has reached (its three star flags clear as the score passes them).
int starsReached();
// Faults in one line, "; " between them.
std::string joined(const std::vector<std::string>& faults);

}  // namespace app
