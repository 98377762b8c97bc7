#pragma once
// Reward reveals: the spinning wheel with a popup and gems flying out and back, the coin showcase, and a
// pop-and-fade on enabling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class FrostwickEffect : public engine::Component {
 public:
  static inline engine::Ref<FrostwickEffect> Instance;
  bool shouldRotate = false;
  engine::Ref<engine::GameObject> EffectWheel;
  engine::Ref<engine::GameObject> Popup;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  std::vector<engine::Ref<engine::GameObject>> Gems;
  engine::Ref<engine::GameObject> ParticlesFrostwick;
  float Speed = 2;  // degrees a frame

  FrostwickEffect();
  void awake() override { Instance = this; }
  void update() override;
  engine::Routine ShowEffect();
};

class ScaleObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CoinParticles;
  engine::Ref<engine::GameObject> CoinsShowCase;
  void onEnable() override;

 private:
  engine::Routine show();
};

class ScaleOnEnable : public engine::Component {
 public:
  void onEnable() override;
};
