#pragma once
// One named pool of reusable objects. spawn takes a despawned instance of the prefab when one is free
// (re-placed, re-parented, activated again) or makes a new one; despawn deactivates the object and parks it
// under the pool's holder object. Spawned objects get "onSpawned" and "onDespawned" by name when they have
// such methods.
//
// Scene loads: the holder belongs to the scene that was active when it was made and dies with it, with every
// despawned instance; objects spawned into a scene die with it too. The pool forgets destroyed objects and
// makes a new holder on the next despawn, so nothing from an old scene is handed out again.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/pool/PoolPrefab.h"

namespace engine {

class SpawnPool {
 public:
  explicit SpawnPool(std::string name) : name_(std::move(name)) {}
  SpawnPool(const SpawnPool&) = delete;
  SpawnPool& operator=(const SpawnPool&) = delete;

  const std::string& name() const { return name_; }

  // Null (with a warning) when the prefab is empty or an unknown template.
  GameObject* spawn(const PoolPrefab& prefab, Vector3 position = {}, Vector3 eulerAngles = {},
                    Transform* parent = nullptr);
  // An object this pool did not spawn (or already took back) logs a warning and is left alone.
  void despawn(GameObject* object);
  // Takes the object back after `delay` seconds of game time; a later despawn of it replaces this one.
  void despawn(GameObject* object, float delay);
  void despawnAll();

  bool isSpawned(const GameObject* object) const;
  size_t spawnedCount() const;
  size_t spawnedCount(const PoolPrefab& prefab) const;
  size_t despawnedCount() const;
  size_t despawnedCount(const PoolPrefab& prefab) const;
  // Delayed despawns still waiting.
  size_t pendingCount() const { return pending_.size(); }
  // The parent of despawned instances (null until the first despawn).
  GameObject* holder() const { return holder_.get(); }

  // Used by PoolSystem.
  void runDue();
  void forget(const GameObject* object);

 private:
  struct Prefab {
    std::string key;
    std::vector<Ref<GameObject>> despawned;
  };
  struct Spawned {
    Ref<GameObject> object;
    const GameObject* raw;
    size_t prefab;
  };
  struct Pending {
    Ref<GameObject> object;
    double due;
  };

  size_t prefabIndex(const std::string& key);
  const Prefab* findPrefab(const PoolPrefab& prefab) const;
  GameObject* takeDespawned(Prefab& p);
  GameObject* make(const PoolPrefab& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent);
  GameObject* ensureHolder();
  void cancelPending(const GameObject* object);

  std::string name_;
  std::vector<Prefab> prefabs_;
  std::vector<Spawned> spawned_;  // in spawn order
  std::vector<Pending> pending_;
  Ref<GameObject> holder_;
};

}  // namespace engine
