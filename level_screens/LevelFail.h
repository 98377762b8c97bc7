#pragma once
// The level-fail page: back to the map or try again. It shows the score reached and the lives left after
// the loss, runs the fail page's actions, counts the failures, reveals its buttons and then the sad
// character, and on every third failure in a row offers the discount. Without a life left both roads go
// to the map, which opens the lives page.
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
  // The number of level failures, also sent as a push tag.
  static inline const std::string kFailuresKey = "LALF";
  static constexpr float kAnalyticsDelay = 2;
  // Seconds the run actions come before the page's ad delay ends.
  static constexpr float kActionsLead = 0.3f;

  // The score reached, and one image per life: opaque for the lives left, half-clear for the rest.
  engine::Ref<engine::Text> Score;
  std::vector<engine::Ref<engine::Image>> Lives;

  LevelFail();

  // A score as the whole number it is, never in exponent form.
  static std::string scoreText(double score);

  void Retry() { replayOrMap(); }
  void PlayAgain() override { Retry(); }
  // Back to the map, out of challenge mode; the back key too.
  void Close() override;
  void GoToMap() override { Close(); }

  void callRunActions();
  void delayAnalytics();
  void ActiveTint() override;

 protected:
  void opened() override;
  void afterButtons() override;

 private:
  void SetValues();
};
