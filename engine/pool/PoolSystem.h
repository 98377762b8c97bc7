#pragma once
// Keeps the named pools of the current engine: runs their delayed despawns and drops destroyed objects.
#include <map>
#include <memory>
#include <string>

#include "engine/core/System.h"
#include "engine/pool/SpawnPool.h"

namespace engine {

class PoolSystem : public System {
 public:
  // Delayed despawns are due in game time, like delayed calls; they run right after those.
  static constexpr Phase phase = Phase::Tweens;

  // Made on first use.
  SpawnPool& pool(const std::string& name);
  SpawnPool* findPool(const std::string& name);
  // The pool that spawned the object and has not taken it back, or null.
  SpawnPool* poolOf(const GameObject* object);

  void onFrame() override;
  void onObjectDestroyed(GameObject* object) override;

 private:
  std::map<std::string, std::unique_ptr<SpawnPool>> pools_;
};

}  // namespace engine
