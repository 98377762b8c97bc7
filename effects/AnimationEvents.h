#pragma once
// Small scripts run by clips' events or by themselves: the map character's breathing and bursts, a rescued
// object's rests, the lollipop booster's last frame, a timed slide, and the older lives page's hooks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class LS_CharAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> Char;
  float y1 = 0.97f;
  float y2 = 1;

  LS_CharAnim();
  void start() override;
  void PlayAnim() { squash(y2, "PlayAnim2"); }
  void PlayAnim2() { squash(y1, "PlayAnim"); }
  void EyeBlink();
  void EyeBlinkPlay();

 private:
  void squash(float y, const char* next);
};

class RescueObject : public engine::Component {
 public:
  RescueObject();
  void RescueEnd();
  void PlayAfter();
};

class AnimFalse : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GamePlayCam;
  AnimFalse();
  void CheckLastFrame();
  void activessfalse();
};

// Slides along local x (or y) by Speed times clamp(TimetoTravel, 0, 1) each physics step, for TimetoTravel s.
class Anims : public engine::Component {
 public:
  float Speed = 0;
  float TimetoTravel = 0;
  bool IsVertical = false;
  float startTime = 0;
  float customRate = 0;
  engine::Vector3 from{};
  engine::Vector3 to{};

  // The engine runs physics once a frame; so does this step.
  Anims();
  void onEnable() override;
  void update() override;
  void DestroyTheParent();
};

class GetMoreLifeAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GetmorelifeBT, FbBtn, CloseBt, LifeCoin;
  static inline engine::Ref<GetMoreLifeAnim> obj;

  GetMoreLifeAnim();
  void awake() override { obj = this; }
  void ShowLifePage() { invoke("LifeShowAnim", 0.5f); }
  void HideLifePage() { invoke("LifeHideAnim", 0.5f); }
  // The page shows and hides without motion of its own.
  void LifeShowAnim() {}
  void LifeHideAnim() {}
};
