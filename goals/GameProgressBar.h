#pragma once
// The score bar of the level: its fill follows the score's share of the star score (the board's score raise
// writes it) and it lights the three stars as they are reached.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameProgressBar : public engine::Component {
 public:
  // The level scene's bar, looked up again once the stored one is gone; null when the scene has none.
  static GameProgressBar* Instance();

  // The fill of the bar (fill amount 0 to 1).
  engine::Ref<engine::Image> ProgressBarImage;
  // The star slots; a reached star's effect is made at the slot's world position.
  std::array<engine::Ref<engine::GameObject>, 3> Stars;
  // Template of the effect of a reached star.
  std::string StarEffect;
  std::array<engine::Ref<engine::GameObject>, 3> starEffects;
  // Stars reached in this level.
  int StarCount = 0;
  // The glow behind the newest star, shown for a second and spun by Speed degrees a frame meanwhile.
  engine::Ref<engine::GameObject> StarBG;
  float Speed = 5;
  bool starRotateOn = true;

  // Star index (0, 1 or 2) is reached.
  void ShowStar(int index);
  engine::Routine ShowStarEffect(int index, float waitTime);
  // The bar's fill for a score: its share of the star score, 0 while the level has no star score.
  static float fillFor(float score, int starScore);
  // After a score raise: the fill, and each star whose share is reached and still to come, in order.
  void scoreRaised(float score, int starScore);

  // The bar made last is the level's bar.
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<GameProgressBar> instance_;
};
