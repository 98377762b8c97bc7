#pragma once
// The coin wheel's panel: it drops in from above with its spin and close buttons growing and fading in
// over a darkened map (its tint), and takes the back key while open. Its clock (Dailynew) sits on an object above it that stays in the
// scene, so free spins renew while the panel is closed.
#include "engine/core/Object.h"
#include "shell/services/Popup.h"

namespace engine {
class GameObject;
}

class SpinWheelAnim : public Popup {
 public:
  static inline engine::Ref<SpinWheelAnim> obj;
  static constexpr float kShownY = -2.94f;
  static constexpr float kHiddenY = 12;

  engine::Ref<engine::GameObject> SpinBtn, CloseBtn;
  // Units of the panel's parent per world unit of the wheel's motions.
  float unitScale = 1;

  SpinWheelAnim();

  // The wheel's opener and close button: true when it opened.
  bool ShowSpinWheel();
  void HideSpinWheel() { Close(); }
  void AfterAnim();

  void awake() override;
  void onDestroy() override;

 protected:
  void reveal() override;
  void followUp() override;
};
