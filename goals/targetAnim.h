#pragma once
// The bobbing of a goal icon about its resting height while its goal is open. stopAnimation ends the loop;
// disabling the component ends it for good.
#include "engine/core/Component.h"

class targetAnim : public engine::Component {
 public:
  targetAnim();

  float bobHeight = 0.15f;
  // Seconds of one way up (the way down takes as long) and between two bobs.
  float bobTime = 0.6f;
  float bobPause = 1.5f;
  // The icon is in play; false once its goal is met.
  bool canAnim = true;
  float defaultPosy = 0;
  float targetPosY = 0;
  bool movedUP = false;

  // Ends the loop, cancels pending bobs and stops the icon's tweens.
  void stopAnimation();
  void startAnimation();
  void setDefaultPos() { defaultPosy = targetPosY; }
  // One bob up and back, then the next one is scheduled.
  void bob();

  void start() override;
};
