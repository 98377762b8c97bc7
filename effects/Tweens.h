#pragma once
// A scale pulse repeated at a fixed period: stretch (or squash, or grow) and back, or a heartbeat punch.
#include "engine/core/Component.h"
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

enum class EffectType { XYINVERSE, XYPROPORTION, JELLYEFFECT, HEARTBEAT };

class Tweens : public engine::Component {
 public:
  engine::Vector3 ScaleValue{1, 1, 1};
  EffectType ScaleEffectType = EffectType::XYPROPORTION;
  float TotalTime = 0.5f;
  float ChangeAmount = 0.1f;
  bool LoopOn = false;
  bool IsDefault = false;
  float WaitAtLoop = 0;
  float DefaultWaitTime = 0.3f;

  Tweens();
  void StartAnim(float t);
  void StopAnim();
  void start() override;

 private:
  engine::Routine startAfter(float t);
  void Pulse();
};

// A sprite flip-book on the UI image of its object.
class CustomAnimator : public engine::Component {
 public:
  float Speed = 0.5f;
  std::vector<std::string> SpriteImages;

  CustomAnimator();
  // Started under the name "StartAnim" so StopAnim finds it.
  void StartAnim(float waitTime);
  void StopAnim();
  void start() override;
  // The time each sprite shows.
  float frameTime() const;

 private:
  engine::Routine run(float waitTime);
  engine::Ref<engine::Image> localImage_;
};
