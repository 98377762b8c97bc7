#pragma once
// The reward chest of a won daily challenge on the older level-complete page: closed, it rocks until the
// player taps it; open, a picture of the challenge's coins (50 up to challenge 5, 100 after) rises out of
// it with a sound, and 3 s later the older level-complete page shows itself. It only shows the reward: the
// older page pays the coins.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class GoldCoinBox : public engine::Component {
 public:
  static inline engine::Ref<GoldCoinBox> obj;
  static constexpr float kCongratulationDelay = 0.3f;
  static constexpr float kPageDelay = 3;
  static constexpr float kCoinRiseY = 4.3f;
  // The older sound player's slot sounded at the tap and again as the coins rise.
  static constexpr int kChestClip = 8;

  engine::Ref<engine::GameObject> GbClose;
  engine::Ref<engine::GameObject> GbOPen;
  engine::Ref<engine::GameObject> Coins50;
  engine::Ref<engine::GameObject> coins100;
  engine::Ref<engine::GameObject> TapImg;
  // The coin picture chosen by the opening.
  engine::Ref<engine::GameObject> coinimg;
  // The older level-complete page; it answers "ShowLevelCompletepage".
  engine::Ref<engine::GameObject> LevelCompletePage;

  GoldCoinBox();

  // The coins the chest shows for a level number: 50 while level - 999 is below 6, else 100.
  static int coinsShown(int levelNumber);

  // Opens the chest (the tap on "GoldBoxCLose").
  void ShowGoldBox();
  void showCongratulation();
  void ShowLevelCompletepage();

  void awake() override { obj = this; }
  void start() override;
  void onDestroy() override;
};
