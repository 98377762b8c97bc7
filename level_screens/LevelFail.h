#pragma once
// The level-fail page: back to the map or try again. Without a life left, trying again goes to the map.
#include <string>
#include <vector>

#include "level_screens/ResultPage.h"

namespace engine {
class Image;
}

class LevelFail : public ResultPage {
 public:
  // Set when the page is left for the map without a life: the map opens the lives popup on arrival.
  static inline bool OpenBuyLivesPopup = false;

  // The score reached, and one image per life: opaque for the lives left, half-clear for the rest.
  engine::Ref<engine::Text> Score;
  std::vector<engine::Ref<engine::Image>> Lives;

  // A score as the whole number it is, never in exponent form.
  static std::string scoreText(double score);
  // Replays when a life is left, else goes to the map, which opens the lives page.
  static void replayOrMap();

  void PlayAgain() override;
  // Back to the map, out of challenge mode.
  void GoToMap() override;
  // Opening it ends a pending return to the pause panel and shows the score and the lives left.
  void onEnable() override;
};
