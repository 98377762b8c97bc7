#pragma once
// The level-complete page: back to the map or play the level again. Opening it ends the run of failures.
#include "level_screens/ResultPage.h"

class LevelComplete : public ResultPage {
 public:
  void PlayAgain() override;
  void onEnable() override;
};
