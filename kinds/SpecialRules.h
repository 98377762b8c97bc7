#pragma once
// What the special kinds share: the merge and character cases at a run's root, the slide of a run into its
// root, the conversion of the root, the sweeps with holds by which powers clear cells, the whole-board
// wave, and the count of colour-bomb sequences that hold the board's settle.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardEnums.h"
#include "engine/core/Routine.h"
#include "kinds/PieceDefinition.h"

enum class animType : int;
enum class InGameSounds : int;

namespace specials {

// The tag of the root piece's visual, empty without one.
std::string rootTag(const Board& root);

// The merge stages and the character pieces at a root take the run instead of a special: a first-stage
// merge piece becomes the second stage, a second-stage one is collected, a character is destroyed.
// True when one of them did.
bool rootTakenByMergeOrCharacter(Board& root, const char* mergeLog = nullptr);

// The pieces of the lists holding at least minCells cells glide into the root in 0.25 s; the root, special
// pieces and locked cells stay.
void slideToRoot(Board& root, const std::vector<BoardList*>& lists, size_t minCells);

// The root of a run becomes kind after delay seconds (the next frame for 0): converted, its panel hit, and
// the new piece locked for 0.3 s.
engine::Routine convertRoot(PieceDefinition* kind, int x, int y, float delay);

// The run's delay: the slide's 0.25 s while the board plays, none while it winds down.
float formingDelay();

bool isColourBomb(const Board* cell);
bool isLineKind(const PieceDefinition* kind);

// The free switch booster is armed: swapped specials do not combine.
bool freeSwitchSelected();

// One more of the board's special counters at index (a level's power-collection goal reads them).
void countPower(int index);

// Destroys the cell's piece now (scored when destructible) and holds the cell against refill for hold s.
void sweep(Board* cell, float hold, int score);
// Sweeps every cell from `from` along d, nearest first; colour bombs keep their piece when skipped.
void sweepDirection(Board& from, BoardDirection d, float hold, int score, bool skipColourBombs);

// Every cell destroyed at once for score, each released (i + j) * 0.05 s after, i and j its column and row
// distance from the centre: the board refills in a diamond from the centre.
void diamondWave(std::array<int, 2> centre, int score);

// The board effect and the sound a power shows.
void showEffect(animType kind, std::array<int, 2> cell, int slotNum);
void playSound(InGameSounds sound);

// The colour-bomb sequences running. While any runs the board does not settle and the level cannot end.
// A level start forgets the sequences of the level before, so one cut short cannot hold the next.
class RunningSequences {
 public:
  explicit operator bool() const { return count_ > 0; }
  int count() const { return count_; }
  // Forced to held or free (tests, and the wind-down of a level).
  RunningSequences& operator=(bool held);
  // A sequence begins; its ticket lowers the count once when it ends or is cut off.
  class Ticket {
   public:
    Ticket() = default;
    explicit Ticket(RunningSequences* owner);
    Ticket(Ticket&& o) noexcept;
    Ticket& operator=(Ticket&& o) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { release(); }
    void release();

   private:
    RunningSequences* owner_ = nullptr;
    uint64_t generation_ = 0;
  };
  Ticket begin() { return Ticket(this); }
  // A new level: sequences still counted belong to the old one.
  void levelStarts();

 private:
  int count_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace specials
