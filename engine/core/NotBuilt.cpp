/*
 * Keeps one mutex-guarded list of names, searched linearly, that decides whether a name is logged
 * again.
 */
#include "engine/core/NotBuilt.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex mutex;
std::vector<std::string> reached;
}  // namespace

bool notBuiltYet(std::string_view name) {
  {
    std::lock_guard g(mutex);
    if (std::find(reached.begin(), reached.end(), name) != reached.end()) return false;
    reached.emplace_back(name);
  }
  // Runs after the lock is released, so logging doesn't hold up other callers.
  log::info("not built yet: " + std::string(name));
  return false;
}

std::vector<std::string> notBuiltReached() {
  std::lock_guard g(mutex);
  // The copy is made before the guard unlocks.
  return reached;
}

void clearNotBuiltReached() {
  std::lock_guard g(mutex);
  reached.clear();
}

}  // namespace engine
