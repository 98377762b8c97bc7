#pragma once
// The level-fail page: back to the map or try again. Without a life left, trying again goes to the map.
#include "level_screens/ResultPage.h"

class LevelFail : public ResultPage {
 public:
  // Set when the page is left for the map without a life: the map opens the lives popup on arrival.
  static inline bool OpenBuyLivesPopup = false;
  void PlayAgain() override;
  // Back to the map, out of challenge mode.
  void GoToMap() override;
  // Opening it ends a pending return to the pause panel.
  void onEnable() override;
};
