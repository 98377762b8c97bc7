#pragma once
// The named object pools of the current engine ("Pieces", "Panels", "Particles" in the game):
//   GameObject* g = PoolManager::pool("Pieces").spawn("Piece", position, {}, board);
//   PoolManager::pool("Pieces").despawn(g, 0.5f);
#include <string>

#include "engine/pool/SpawnPool.h"

namespace engine {

struct PoolManager {
  // Made on first use.
  static SpawnPool& pool(const std::string& name);
  static bool hasPool(const std::string& name);
  // The pool that spawned the object and has not taken it back, or null.
  static SpawnPool* poolOf(const GameObject* object);
};

}  // namespace engine
