#pragma once
// The game-services configuration: counters of objects made and destroyed, which the achievements compare
// with their thresholds. Kept whole under "objCollectedCount" as one packed int array.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GSConfig : public engine::Component {
 public:
  static inline const std::string objCollectedKey = "objCollectedCount";
  // Entries: 0 row line piece, 1 column line piece, 2 bomb, 3 six piece, 4 colour bomb, 5 lollipop, 6 free
  // switch, 7 chocolate plus, 8 chocolate grid, 9 colour bomb booster, 10 frost, 11 lock, 12 rock, 13 shaded
  // panel, 14 treasure, 15 timer bomb, 16 character piece, 17 second frost kind.
  static constexpr int kCounters = 18;
  static inline std::vector<int> objCollectList = std::vector<int>(kCounters, 0);

  // Reads the counters from the preferences (zeros when none are stored), at least kCounters of them.
  static void loadObjCollectList();
  // Stores the counters whole.
  static void storeObjCollectList();
  // Raises entry index by one and stores the counters.
  static void addObjCollected(int index);

  // The game services' screens; each signs the player in first when needed.
  static void ShowAchievements();
  static void ShowLeaderBoard();
  static void ShowSavedGames();

  // The counters are read when the component first starts.
  void start() override { loadObjCollectList(); }

  static void resetStatics();
};
