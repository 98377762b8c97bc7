#pragma once
// The check marks of the three pre-level boosters on the older level-start board: showing a mark picks its
// booster for the next level, hiding it drops the pick.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class SelectedBoosterAnim : public engine::Component {
 public:
  static inline engine::Ref<SelectedBoosterAnim> obj;
  // The marks of the scene, also while their board is still hidden (it wakes them when it first shows).
  static SelectedBoosterAnim* Instance();

  // Booster 1 (the colour booster), booster 2 (the column power) and booster 3 (the row power).
  engine::Ref<engine::GameObject> RightMark, RightMark_V, RightMark_H;

  SelectedBoosterAnim();
  void ShowColorBooster();
  void DeslectColorBooster();
  void ShowVerticlePower();
  void DeselectVerticlePower();
  void ShowHorizontalPower();
  void DeselectHorizontalPower();
  void HideAllRightMarks();
  // Booster `index` (0..2) picked or not, through the operations above.
  void setPicked(int index, bool picked);

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics() { obj = nullptr; }
};
