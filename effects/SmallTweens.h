#pragma once
// Small reusable tween scripts: two-step swings of scale, height and angle, a periodic punch, a steady turn,
// and the press squashes of buttons.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class scaleInOutAnim : public engine::Component {
 public:
  float timeValue = 1;
  float xDiff = 0.1f;
  float yDiff = 0.1f;
  engine::Vector3 defaultScale{1, 1, 1};
  float delayScaleInOutAnim = 0;
  bool canScale = false;

  scaleInOutAnim();
  void onEnable() override;
  void onDisable() override;
  void scalePositiveDirection();
  void scaleNegativeDirection();
};

class moveUpDownAnim : public engine::Component {
 public:
  float timeValue = 0;
  float moveDiff = 0;
  float defaultPosy = 0;
  bool canRotate = false;

  moveUpDownAnim();
  void onEnable() override;
  void onDisable() override;
  void moveUp();
  void moveDown();
};

// Swings its world z angle between angle and -angle.
class rotateSwing : public engine::Component {
 public:
  float timeValue = 1;
  float angle = 8;

  rotateSwing();
  // After the first enabling, so the setting icon's flag is up for its first step.
  void start() override;
  void rotatePositiveDirection();
  void rotateNegativeDirection();

 protected:
  virtual bool running() const { return true; }
  // settingIconRotate starts at once, with its own time.
  bool randomStart_ = true;

 private:
  void swing(float to, const char* next);
};

class rotateInOut : public rotateSwing {};
class rotateLoop : public rotateSwing {};

class settingIconRotate : public rotateSwing {
 public:
  bool rotateIcon = false;
  settingIconRotate() { randomStart_ = false; }
  void onEnable() override { rotateIcon = true; }

 protected:
  bool running() const override { return rotateIcon; }
};

class punchScale : public engine::Component {
 public:
  float timeValue = 1;
  float delayTime = 3;
  punchScale();
  void awake() override { invoke("punchIt", 3 * delayTime); }
  void punchIt();
};

class rotateitt : public engine::Component {
 public:
  void update() override;
};

class buttonclickAnim : public engine::Component {
 public:
  static void btnClickAnimation(engine::GameObject* btnObj);
};

class mouseDownEffect : public engine::Component {
 public:
  engine::Vector3 defaultScale{};

  mouseDownEffect();
  void awake() override;
  void onMouseDown() override;
  void onMouseUp() override;
  void onCompleteTween();
  void onCompleteTween2();
  void Checkforjellyeffect();
};
