#pragma once
// The result page's star bar: three stars that, one at a time, pop up large, fly to their slots while
// shrinking, and are greeted by a flash of a yellow circle. StarCount is the number of the last star shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class bar : public engine::Component {
 public:
  static inline float barDisplay = 0;
  static inline float scalevalue = 0;
  static inline float gemscore = 0;
  static inline engine::Ref<engine::GameObject> bars;
  static inline engine::Ref<bar> obj;
  static inline int StarCount = 0;

  float xPosition = 0;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  float StarScaleval = 0.3f;
  float BeforeScaleval = 5;
  std::vector<engine::Ref<engine::GameObject>> starposi;
  engine::Ref<engine::GameObject> YellowCircle;
  int index = 0;

  bar();
  // Pop star 1, 2 or 3 and set StarCount to it.
  void ShowOneStar() { showStar(1); }
  void ShowTwoStar() { showStar(2); }
  void ShowThreeStar() { showStar(3); }

  // The page's stars in turn, a second apart from `delay`: the first always, the second above one star,
  // the third at three.
  void showEarned(int stars, float delay);

  void start() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void showStar(int n);
  void OneStar() { settle(0); }
  void TwoStar() { settle(1); }
  void ThreeStar() { settle(2); }
  void settle(int i);
  void YellowCir();
  engine::GameObject* star(int i) const;
};
