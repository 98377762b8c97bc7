#pragma once
// Small scripts that give pieces, panels and board effects their motion: the climbing character's wings and
// tongue, the beams of line blasts, a swinging effect, a pulsing figure, blinking eyes, a one-time effect
// copy, a two-state floor, a bobbing arrow and a scrolling arrow texture. Each starts by itself when its
// object is made or enabled; loops are delayed calls of their own methods by name.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnRandom.h"

namespace engine {
class GameObject;
}

class climbingPieceAnimation : public engine::Component {
 public:
  float toungueAnimTime = 0.2f;
  float eyeAnimTime = 0.2f;
  float wingAnimTime = 0.2f;
  engine::Ref<engine::GameObject> leftEye, rightEye, toungue, leftWing, rightWing;
  float wingsAnimDelayTime = 10;

  climbingPieceAnimation();
  void toungueAnim();
  void wingsAnim();
  void eyeAnim();
  // Ends the tongue and wing loops and restarts the wings at twice the pace.
  void stopAnimation();
  // The same without the restart.
  void stopAllAnimations();

  void onEnable() override;
  void onDisable() override;

 private:
  void stopLoops();
  // The pauses between the loops come from the decoration's own draws, so a character on the board never
  // moves the game's seeded sequence.
  float someSeconds(int a, int b);
  engine::OwnRandom random_;
};

// Row flash of a horizontal line blast: grows to a long thin bar, then vanishes, 0.5 s in all.
class horizontalAnimScript : public engine::Component {
 public:
  void onEnable() override;
};

class verticalAnimScript : public engine::Component {
 public:
  void onEnable() override;
};

// The two-child beam variants: grow on one axis, fade the children, reset after the flash.
class horizontalAnimScript1 : public engine::Component {
 public:
  horizontalAnimScript1();
  void init();
  void onEnable() override;
};

class verticalAnimScript1 : public engine::Component {
 public:
  verticalAnimScript1();
  void init();
  void onEnable() override;
};

class rotateHVEffect : public engine::Component {
 public:
  float timeValue = 0.5f;
  int direction = 1;
  bool canRotate = false;

  rotateHVEffect();
  void rotatePositive();
  void rotateNegative();

  void onEnable() override;
  void onDisable() override;
};

class growingChocolateAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> chocoSplash;
};

class surpriseEnemyAnimation : public engine::Component {
 public:
  float enemyAnimTime = 0.5f;
  float defaultScaleX = 1, defaultScaleY = 1;
  float scaleDiff = 0.2f;

  surpriseEnemyAnimation();
  void ScaleAnim();

  void awake() override;
};

class resqueObjEyeAnimation : public engine::Component {
 public:
  float eyeAnimTime = 0.2f;
  engine::Ref<engine::GameObject> leftEye, rightEye;

  resqueObjEyeAnimation();
  void eyeAnim();
};

// One copy of its effect under its own parent, when made.
class generateEffect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> effect;

  generateEffect();
  void loopEffect();

  void start() override { loopEffect(); }
};

class FloorBreak : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BreckFloor, FullFloor, BreakEffect;
  bool isBreak = false;

  void start() override;
};

// Bobs 0.03 down and back about the height it had when made, timevalue seconds each way.
class ArrowAnim : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> arrow_obj;
  float defaultPosY = 0;
  float timevalue = 1;

  ArrowAnim();
  void start() override;

 private:
  void moveIn();
  void moveOut();
};

// Scrolls the arrow picture of the renderer it sits on with the game clock: across, or up and down
// (`front`), by the texture offset of the renderer's material `indexValue`.
class ArrowPanelAnimation : public engine::Component {
 public:
  bool StartAnimation = true;
  float AnimationSpeed = 1;
  bool ToLeft = false, backward = false, front = false;
  float offset = 0;
  int indexValue = 0;

  void update() override;
};
