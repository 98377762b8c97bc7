/*
 * Owns the pools by name and passes frame ticks and object destruction on to each of them.
 */
#include "engine/pool/PoolSystem.h"

namespace engine {

SpawnPool& PoolSystem::pool(const std::string& name) {
  // Inserts an empty slot for a new name, filled just below. Pools are held by pointer and never
  // erased here, so returned references stay good as others are added.
  auto& p = pools_[name];
  if (!p) p = std::make_unique<SpawnPool>(name);
  return *p;
}

SpawnPool* PoolSystem::findPool(const std::string& name) {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : it->second.get();
}

SpawnPool* PoolSystem::poolOf(const GameObject* object) {
  for (auto& [name, p] : pools_)
    if (p->isSpawned(object)) return p.get();
  return nullptr;
}

void PoolSystem::onFrame() {
  for (auto& [name, p] : pools_) p->runDue();
}

void PoolSystem::onObjectDestroyed(GameObject* object) {
  for (auto& [name, p] : pools_) p->forget(object);
}

}  // namespace engine
