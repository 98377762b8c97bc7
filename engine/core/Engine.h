#pragma once
// The engine: owns every object, runs the frame, and keeps the routine, call and scene registries.
//
// Frame order of Engine::step(dt):
//   clock, input (systems of Phase::Input), start of new components, update, resumed routines,
//   due named calls, tweens, animators, lateUpdate, end-of-frame routines, destruction,
//   scene change, drawing (Phase::Draw); then what the frame changed in the preferences is committed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"

namespace engine {

namespace detail {
class RoutineScheduler;
class InvokeScheduler;
// System classes get small numbers on first use, so finding a system reads a slot instead of hashing its type.
int nextSystemSlot();
template <class S>
size_t systemSlotOf() {
  static const size_t slot = static_cast<size_t>(nextSystemSlot());
  return slot;
}
}  // namespace detail

// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::function<void()> completed;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine in use; there is one at a time.
  static Engine& current();
  static bool exists();

  // Advances one frame of dt real seconds (scaled by Time::timeScale for game time).
  void step(float dt);

  template <class S>
  S& system() {
    const size_t slot = detail::systemSlotOf<S>();
    if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<S&>(*systemSlots_[slot]);
    auto s = std::make_unique<S>();
    S& ref = *s;
    phases_[S::phase].push_back(s.get());
    systems_.emplace(typeid(S), std::move(s));
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = &ref;
    return ref;
  }
  template <class S>
  S* findSystem() {
    const size_t slot = detail::systemSlotOf<S>();
    return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
  }

  // Scenes.
  void registerScene(const std::string& name, std::function<void()> builder);
  bool hasScene(const std::string& name) const;
  void loadScene(const std::string& name);
  // Loading takes a few frames; with minSeconds it also takes at least that much real time, its progress
  // spread over it (a loading screen that wants to be seen for a moment asks for that).
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, float minSeconds = 0);
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneId() const { return activeSceneId_; }
  // Raised after a scene was built, with its name.
  Event<const std::string&> sceneLoaded;

  // Templates (prefabs): builders of an object hierarchy by name.
  void registerTemplate(const std::string& name, std::function<GameObject*()> builder);
  bool hasTemplate(const std::string& name) const;
  // Where a new copy goes; applied before it wakes.
  struct Placement {
    Vector3 position;
    Vector3 eulerAngles;
    Transform* parent = nullptr;
  };
  GameObject* instantiateTemplate(const std::string& name, const Placement* placement = nullptr);
  GameObject* cloneObject(const GameObject& original, const Placement* placement = nullptr);

  // Awake and onEnable of objects made between begin and end wait until end, so a builder can make a
  // whole hierarchy and set its fields before any of it wakes.
  void beginBuild() { ++buildDepth_; }
  void endBuild();

  // Counts, for tests and benchmarks.
  size_t objectCount() const;
  size_t routineCount() const;
  size_t invokeCount() const;

  detail::RoutineScheduler& routines() { return *routines_; }
  detail::InvokeScheduler& invokes() { return *invokes_; }

  // Used by GameObject and Component.
  GameObject* adoptObject(std::unique_ptr<GameObject> object);
  void componentAttached(Component* c, GameObject::Overrides o);
  void wake(Component* c);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void scheduleDestroy(Object* object, float delay);
  const std::vector<GameObject*>& objects() const { return objectList_; }
  bool building() const { return buildDepth_ > 0; }

 private:
  void runPhase(Phase phase);
  void runStarts();
  void runUpdates(bool late);
  void processDestroys();
  void destroyNow(const std::vector<Object*>& targets);
  void processSceneChange();
  void switchScene(const std::string& name);
  void compact();

  static Engine* current_;

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objectList_;
  std::vector<Component*> updaters_, lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> starting_;  // room for the rounds of runStarts, kept between frames
  std::vector<Component*> pendingWake_;
  unsigned pendingWakeMark_ = 1;  // see Component::pendingWakeMark_
  // Components whose hooks are being run by endBuild and wake, held without a handle: objects are freed only
  // by destroyNow, which clears its own from these lists first, so an entry reads null once freed. endBuild
  // adds the list it takes at the end and works through its own part (a build opened by a hook adds and
  // takes its part after it); wake adds the one it is waking.
  std::vector<Component*> waking_;
  void markPendingWake(Component* c);
  int buildDepth_ = 0;
  bool needsCompact_ = false;

  struct PendingDestroy {
    detail::LifeHandle life;
    double due;
    int64_t frame;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Object*> destroyDue_;  // kept between frames for its room

  std::unique_ptr<detail::RoutineScheduler> routines_;
  std::unique_ptr<detail::InvokeScheduler> invokes_;

  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemSlots_;  // by detail::systemSlotOf; null where none was made
  std::map<Phase, std::vector<System*>> phases_;

  std::unordered_map<std::string, std::function<void()>> scenes_;
  // Shared, so a build holds its builder even if it registers the template again, without copying it.
  std::unordered_map<std::string, std::shared_ptr<const std::function<GameObject*()>>> templates_;
  std::string activeSceneName_;
  int activeSceneId_ = 0;
  int nextSceneId_ = 1;
  std::string pendingScene_;
  struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft;
    double started = 0;
    float minSeconds = 0;
  };
  std::vector<AsyncLoad> asyncLoads_;
};

// Scene facade in the engines' style.
struct SceneManager {
  static void loadScene(const std::string& name) { Engine::current().loadScene(name); }
  static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, float minSeconds = 0) {
    return Engine::current().loadSceneAsync(name, minSeconds);
  }
  static const std::string& activeSceneName() { return Engine::current().activeSceneName(); }
};

// Makes a copy of a template by name at a position, with a rotation and a parent; null for an unknown name.
GameObject* instantiate(const std::string& templateName);
GameObject* instantiate(const std::string& templateName, Vector3 position, Vector3 eulerAngles = {},
                        Transform* parent = nullptr);
// Copies an existing object and its children (components that can be copied are copied).
GameObject* instantiate(const GameObject* original);
GameObject* instantiate(const GameObject* original, Vector3 position, Vector3 eulerAngles = {},
                        Transform* parent = nullptr);

}  // namespace engine
