#pragma once
// The play counters of objects made and destroyed, kept whole under "objCollectedCount" as one packed int
// array. The board raises them as it plays; the game services (GSConfig, which names them too) read them
// for the achievements.
#include <string>
#include <vector>

struct PlayCounters {
  static inline const std::string objCollectedKey = "objCollectedCount";
  // Entries: 0 row line piece, 1 column line piece, 2 bomb, 3 six piece, 4 colour bomb, 5 lollipop, 6 free
  // switch, 7 chocolate plus, 8 chocolate grid, 9 colour bomb booster, 10 frost, 11 lock, 12 rock, 13 shaded
  // panel, 14 treasure, 15 timer bomb, 16 character piece, 17 second frost kind.
  static constexpr int kCounters = 18;
  static inline std::vector<int> objCollectList = std::vector<int>(kCounters, 0);
  // The stored counters have been read (or added to) this run.
  static inline bool loaded_ = false;

  // Reads the counters from the preferences (zeros when none are stored), at least kCounters of them.
  static void loadObjCollectList();
  // Stores the counters whole.
  static void storeObjCollectList();
  // Raises entry index by one and stores the counters.
  static void addObjCollected(int index);
};
