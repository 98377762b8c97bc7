#pragma once
// The level-fail page: back to the map or try again. Without a life left, trying again goes to the map.
#include "level_screens/ResultPage.h"

class LevelFail : public ResultPage {
 public:
  void PlayAgain() override;
};
