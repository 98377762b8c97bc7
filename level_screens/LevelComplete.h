#pragma once
// The level-complete page: back to the map or play the level again. Opening it ends the run of failures.
#include "level_screens/ResultPage.h"

class LevelComplete : public ResultPage {
 public:
  void PlayAgain() override;
  // Next: the map moves on to the new level when this win unlocked one.
  void GoToMap() override;
  void onEnable() override;
};
