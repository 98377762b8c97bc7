/*
 * Forwards to the current engine's PoolSystem; only pool() may bring that system into being, while
 * the two queries use findSystem and treat a missing one as having no pools.
 */
#include "engine/pool/PoolManager.h"

#include "engine/core/Engine.h"
#include "engine/pool/PoolSystem.h"

namespace engine {

SpawnPool& PoolManager::pool(const std::string& name) { return Engine::current().system<PoolSystem>().pool(name); }

bool PoolManager::hasPool(const std::string& name) {
  auto* s = Engine::current().findSystem<PoolSystem>();
  return s && s->findPool(name);
}

SpawnPool* PoolManager::poolOf(const GameObject* object) {
  auto* s = Engine::current().findSystem<PoolSystem>();
  return s ? s->poolOf(object) : nullptr;
}

}  // namespace engine
