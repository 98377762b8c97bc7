#pragma once
// Stand-ins for the components tweens reach in the game: a receiver of calls by name, a sprite-like colour
// holder and an audio source.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenEngine.h"

namespace engine::tweentest {

class Receiver : public Component {
 public:
  Receiver() {
    expose("Done", &Receiver::done);
    expose("Ping", &Receiver::ping);
    expose("Tick", &Receiver::tick);
  }
  void done(int value) { doneValues.push_back(value); }
  void ping() { ++pings; }
  void tick(float value) { ticks.push_back(value); }

  std::vector<int> doneValues;
  int pings = 0;
  std::vector<float> ticks;
};

struct TestSprite : Component {
  Color tint = Color::white();
};

struct TestAudio : Component {
  float volume = 1;
};

inline void registerTestParts() {
  TweenEngine::registerColorAccessor(&TestSprite::tint);
  TweenEngine::registerVolumeAccessor(&TestAudio::volume);
}

inline GameObject* makeAt(const char* name, Vector3 position) {
  GameObject* g = GameObject::create(name);
  g->transform()->setPosition(position);
  return g;
}

}  // namespace engine::tweentest
