#pragma once
// The level-complete page: back to the map or play the level again. Opening it ends the run of failures.
#include "level_screens/ResultPage.h"

class LevelComplete : public ResultPage {
 public:
  // Seconds after the page opens before its first star pops.
  static constexpr float kStarBarDelay = 0.4f;
  void PlayAgain() override;
  // Next: the map moves on to the new level when this win unlocked one.
  void GoToMap() override;
  void onEnable() override;
};
