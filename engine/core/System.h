#pragma once
// A per-frame service of the engine (tweens, animators, input, drawing). Systems are made on first use
// through Engine::system<T>() and run in their phase of every frame.

namespace engine {

class GameObject;

enum class Phase { Input, Tweens, Animators, Draw };

class System {
 public:
  virtual ~System() = default;
  virtual void onFrame() {}
  // The object is going away at the end of this frame; drop what refers to it.
  virtual void onObjectDestroyed(GameObject*) {}
};

}  // namespace engine
