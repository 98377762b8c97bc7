#pragma once
// Scenery of the map and the menus: the clouds over a map block and its theme objects' reveal, drifting
// clouds, a flying teddy, rope swings, the backdrop zoom, lights, a fly-to-player object and the teddy
// balloons that pay a coin each.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class lvlCloudsAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cloudLayer1, cloudLayer2;
  lvlCloudsAnim();
  void showCloudAnimation(float timeValue, float delayTime);
  void hideClouds();
};

class themeObjsAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objList;
  std::vector<engine::Vector3> scaleValues;

  themeObjsAnimation();
  void awake() override;
  // Instant reveal; the two times do not change it.
  void scaleObjs(float timeValue, float waitTime);
  // Animated reveal: pop-ins, a camera pan out and back, then the avatar moves on.
  void scaleObjs(float timeValue, float waitTime, engine::GameObject* cam, float defaultCamPosX);
  void callProfilPicMove();

 private:
  engine::Routine popIn(float waitTime, float scaleTime);
  void enableAfter(engine::GameObject* obj, float waitTime);
};

class cloudsMovement : public engine::Component {
 public:
  int timeValue = 1;
  int cloudIndex = 1;
  cloudsMovement();
  void awake() override;
  void resetPosition();
};

class flyteddyAnimation : public engine::Component {
 public:
  int timeValue = 100;
  flyteddyAnimation();
  void awake() override;
  void Rotate1();
  void Rotate2();
};

class RopeJarAnimScript : public engine::Component {
 public:
  float time = 1;
  std::string axis = "z";
  bool ismoveto = false;
  std::string moveaxis = "z";
  float movefrom = 0, moveto = 0, movetime = 1;

  RopeJarAnimScript();
  void awake() override;
  void onComp1() { turn(axis, 80, time, "onComp2"); }
  void onComp2() { turn(axis, -80, time, "onComp1"); }
  void onComp3() { turn(moveaxis, movefrom, movetime, "onComp4"); }
  void onComp4() { turn(moveaxis, moveto, movetime, "onComp3"); }

 private:
  void turn(const std::string& about, float angle, float seconds, const char* next);
};

class bgAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bg1, bg2, bg3;
  float timeStep = 2;
  void awake() override;
};

class MOveObj : public engine::Component {
 public:
  engine::Ref<engine::GameObject> t1;
  MOveObj();
  void awake() override;

 private:
  engine::Routine MoveObject(engine::Vector3 startPos, engine::Vector3 endPos, float time);
  engine::Routine Check();
};

// Slow fade out and in, for ever.
class LightEffect : public engine::Component {
 public:
  LightEffect();
  void awake() override { LightOff(); }
  void LightOn();
  void LightOff();
};

// Quick flicker; stopeffect ends it.
class LightsEffect : public engine::Component {
 public:
  LightsEffect();
  void awake() override { LightOff(); }
  void onEnable() override { LightOn(); }
  void LightOn();
  void LightOff();
  void stopeffect();
  void stopp();
};

class balloonMovement : public engine::Component {
 public:
  std::string teddyObj, teddyObj2, coinEffect;  // templates
  int totalTeddys = 0;
  float distance = 4;
  engine::Ref<engine::GameObject> balloonHint;
  static inline int remainingMoves = 0;
  static inline engine::Ref<balloonMovement> obj;
  static constexpr const char* kHintKey = "balloonHint";

  void awake() override;
  // Keeps remainingMoves at the moves the level in play has left, so the balloons rise slower while more
  // moves are still to be turned into specials.
  void update() override { remainingMoves = boardMovesLeft(); }
  // The moves left on the board in play; 0 on a timed level or with no level.
  static int boardMovesLeft();
  // Leaving the balloons, or closing their hint, lets time run again.
  void onDisable() override;
  void onDestroy() override;
  void CloseHint();
  // The rise per frame for a count of moves left.
  static float riseFor(int moves);
};

class lvlCompleteBalloonAnim : public engine::Component {
 public:
  int timeValue = 30;
  int rotateTimeRation = 20;
  float balloonMoveMentSpeed = 0.02f;

  lvlCompleteBalloonAnim();
  void awake() override;
  void update() override;
  void swingA();
  void swingB();

 private:
  float swingTime() const;
};

class teddyTouchEvent : public engine::Component {
 public:
  void onMouseDown() override;
};
