/*
 * Hands out objects and takes them back for reuse, keeping each one either in the spawned list or
 * in its prefab's despawned list. spawn moves an object to the first, despawn to the second, and
 * runDue performs despawns whose time has come. Hooks run in the middle of these moves and may
 * call back into the pool, so the lists are updated in a deliberate order and checked again after
 * each hook.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Entries are only ever appended, so an index stays valid for the pool's life, whereas a pointer
// into prefabs_ could dangle after growth.
size_t SpawnPool::prefabIndex(const std::string& key) {
  for (size_t i = 0; i < prefabs_.size(); ++i)
    if (prefabs_[i].key == key) return i;
  prefabs_.push_back({key, {}});
  return prefabs_.size() - 1;
}

const SpawnPool::Prefab* SpawnPool::findPrefab(const PoolPrefab& prefab) const {
  const std::string key = prefab.key();
  for (auto& p : prefabs_)
    if (p.key == key) return &p;
  return nullptr;
}

// Reuses the instance that has waited longest, dropping on the way those already gone or marked
// for destruction.
GameObject* SpawnPool::takeDespawned(Prefab& p) {
  while (!p.despawned.empty()) {
    GameObject* g = p.despawned.front().get();
    p.despawned.erase(p.despawned.begin());
    if (g && !g->isDestroying()) return g;
  }
  return nullptr;
}

GameObject* SpawnPool::make(const PoolPrefab& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent) {
  if (prefab.original()) return instantiate(prefab.original(), position, eulerAngles, parent);
  return instantiate(prefab.templateName(), position, eulerAngles, parent);
}

GameObject* SpawnPool::spawn(const PoolPrefab& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent) {
  if (prefab.empty()) {
    log::warning("pool \"" + name_ + "\": spawn of an empty prefab");
    return nullptr;
  }
  const size_t index = prefabIndex(prefab.key());
  GameObject* g = takeDespawned(prefabs_[index]);
  if (g) {
    // Placed before it wakes again, as instantiate does; counted as spawned before its hooks run.
    g->transform()->setParent(parent, false);
    g->transform()->setPosition(position);
    g->transform()->setEulerAngles(eulerAngles);
    spawned_.push_back({g, g, index});
    g->setActive(true);
  } else {
    g = make(prefab, position, eulerAngles, parent);
    if (!g) return nullptr;  // instantiate has warned
    spawned_.push_back({g, g, index});
  }
  // Held by Ref because an onSpawned handler may destroy the object; the caller then gets null
  // instead of a dangling pointer.
  Ref<GameObject> ref(g);
  g->sendMessage("onSpawned", {}, false);
  return ref.get();
}

GameObject* SpawnPool::ensureHolder() {
  if (!holder_) holder_ = GameObject::create(name_ + "Pool");
  return holder_.get();
}

void SpawnPool::despawn(GameObject* object) {
  // The live Ref is required as well as the address, since a new object could occupy the address
  // of one that is gone.
  auto it = std::find_if(spawned_.begin(), spawned_.end(), [&](const Spawned& s) { return s.raw == object && s.object; });
  if (!object || it == spawned_.end()) {
    log::warning("pool \"" + name_ + "\": despawn of " + (object ? object->name : std::string("null")) +
                 ", which this pool has not spawned");
    return;
  }
  // Copied out because the erase invalidates the iterator.
  const size_t prefab = it->prefab;
  // Off the spawned list before the hook runs, so a handler that despawns the same object again
  // gets the warning and not endless recursion.
  spawned_.erase(it);
  cancelPending(object);
  object->sendMessage("onDespawned", {}, false);
  object->setActive(false);
  object->transform()->setParent(ensureHolder()->transform(), false);
  // Comes last, so a spawn made from the hook can't pick up this object while it is still being
  // put away.
  prefabs_[prefab].despawned.emplace_back(object);
}

void SpawnPool::despawn(GameObject* object, float delay) {
  if (delay <= 0) return despawn(object);
  if (!isSpawned(object)) {
    log::warning("pool \"" + name_ + "\": delayed despawn of " + (object ? object->name : std::string("null")) +
                 ", which this pool has not spawned");
    return;
  }
  // Keeps one pending entry per object: at time 10, a delay of 5 followed by a delay of 2 leaves a
  // single entry due at 12.
  cancelPending(object);
  pending_.push_back({object, Time::time + delay});
}

void SpawnPool::despawnAll() {
  // Works on a copy, as every despawn erases from spawned_ and its hook may remove others; hence
  // the check before each one.
  std::vector<Ref<GameObject>> all;
  for (auto& s : spawned_) all.push_back(s.object);
  for (auto& r : all)
    if (GameObject* g = r.get(); g && isSpawned(g)) despawn(g);
}

void SpawnPool::cancelPending(const GameObject* object) {
  std::erase_if(pending_, [&](const Pending& p) { return !p.object || p.object.get() == object; });
}

void SpawnPool::runDue() {
  if (pending_.empty()) return;
  // Due ones in due order; a despawn hook may schedule or cancel others, so take them out first.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](const Pending& p) {
    if (!p.object) return true;
    // The small tolerance absorbs rounding in the summed times: something due at 12 already runs
    // at 11.999995 and doesn't wait another frame.
    if (Time::time + 1e-5 < p.due) return false;
    due.push_back(p);
    return true;
  });
  // Stable, so entries due at the same moment run in the order they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (auto& p : due)
    if (GameObject* g = p.object.get(); g && isSpawned(g)) despawn(g);
}

void SpawnPool::forget(const GameObject* object) {
  // Compares the raw address too, so the entry goes even when its Ref no longer resolves.
  std::erase_if(spawned_, [&](const Spawned& s) { return s.raw == object || !s.object; });
  for (auto& p : prefabs_)
    std::erase_if(p.despawned, [&](const Ref<GameObject>& r) { return !r || r.get() == object; });
  cancelPending(object);
}

bool SpawnPool::isSpawned(const GameObject* object) const {
  if (!object) return false;
  return std::any_of(spawned_.begin(), spawned_.end(), [&](const Spawned& s) { return s.raw == object && s.object; });
}

size_t SpawnPool::spawnedCount() const {
  return static_cast<size_t>(std::count_if(spawned_.begin(), spawned_.end(), [](const Spawned& s) { return bool(s.object); }));
}

size_t SpawnPool::spawnedCount(const PoolPrefab& prefab) const {
  const Prefab* p = findPrefab(prefab);
  if (!p) return 0;
  // The position in prefabs_ is what spawned entries store as their prefab.
  const size_t index = static_cast<size_t>(p - prefabs_.data());
  return static_cast<size_t>(std::count_if(spawned_.begin(), spawned_.end(),
                                           [&](const Spawned& s) { return s.prefab == index && s.object; }));
}

size_t SpawnPool::despawnedCount() const {
  size_t n = 0;
  for (auto& p : prefabs_)
    n += static_cast<size_t>(std::count_if(p.despawned.begin(), p.despawned.end(), [](const Ref<GameObject>& r) { return bool(r); }));
  return n;
}

size_t SpawnPool::despawnedCount(const PoolPrefab& prefab) const {
  const Prefab* p = findPrefab(prefab);
  if (!p) return 0;
  return static_cast<size_t>(std::count_if(p->despawned.begin(), p->despawned.end(), [](const Ref<GameObject>& r) { return bool(r); }));
}

}  // namespace engine
