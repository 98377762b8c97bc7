#pragma once
#include <vector>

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
  // The same for a batch going together; a system with much to look through does it once for the batch.
  virtual void onObjectsDestroyed(const std::vector<GameObject*>& objects) {
    for (GameObject* g : objects) onObjectDestroyed(g);
  }
};

}  // namespace engine
